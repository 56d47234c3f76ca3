#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioMixer.h"

namespace Platform::Sdl {

/// Plays clips through the sound output: SDL_mixer decodes every short clip once into a chunk in the
/// output's format, and our own mixer sums the voices, with headroom and a limiter, in the output's
/// callback. A long clip (music) is streamed instead: SDL_mixer decodes it from its file as it plays,
/// one at a time, and our mixer takes it in under the same headroom and limiter.
/// SDL_mixer is one per process, so open one device at a time.
class SdlAudioDevice : public IAudioDevice {
  public:
    static constexpr int kChannels = AudioMixer::kVoices;
    /// Clips at least this long (seconds, from the file's headers) are streamed.
    static constexpr float kStreamFromSeconds = 10;

    /// Opens the sound output; nullptr, with one log line, when the machine has none (the game then
    /// keeps the simulated device and runs silently).
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void Advance(float) override {}
    void Hold(bool held) override;
    bool Load(const std::string& file, AudioClip& clip) override;

    /// Bytes of decoded samples held now by the clips still loaded (music included: it is a clip too).
    std::size_t DecodedBytes() const;
    bool IsStreamed(const AudioClip& clip) const;

    /// The mixing stage every voice goes through.
    AudioMixer& Mixer() { return *_mixer; }

    struct Decoded;

  private:
    SdlAudioDevice();
    bool IsStreaming(int voice) const;

    unsigned _serial;
    int _bytesPerSecond = 0;
    int _bytesPerFrame = 4;
    std::unique_ptr<AudioMixer> _mixer;
    // Chunks can outlive the mixer inside clips that someone still holds: they are freed when the
    // mixer closes and their holders are left empty.
    std::vector<std::weak_ptr<Decoded>> _decoded;
    // The music stream's voice: ids of their own range, apart from the mixer's.
    static constexpr int kFirstStreamVoice = 1 << 30;
    int _nextStreamVoice = kFirstStreamVoice;
    int _streamVoice = 0;  // 0 when none was started
    std::weak_ptr<const Decoded> _streaming;
    bool _held = false;
};

}  // namespace Platform::Sdl
