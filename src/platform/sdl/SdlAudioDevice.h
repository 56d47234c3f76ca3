#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/Audio.h"

namespace Platform::Sdl {

/// Plays clips through SDL_mixer: a short clip is decoded once into a chunk and every voice of it is
/// a mixer channel with its own volume; a long one (music) is streamed from its file as it plays, one
/// at a time. The mixer is one per process, so open one device at a time.
class SdlAudioDevice : public IAudioDevice {
  public:
    static constexpr int kChannels = 32;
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
    bool Load(const std::string& file, AudioClip& clip) override;

    /// Bytes of decoded samples held now by the clips still loaded (streamed ones hold none).
    std::size_t DecodedBytes() const;
    bool IsStreamed(const AudioClip& clip) const;

    struct Decoded;

  private:
    SdlAudioDevice();
    int ChannelOf(int voice) const;
    int NextVoice();
    bool IsStreaming(int voice) const;

    unsigned _serial;
    int _bytesPerSecond = 0;
    int _nextVoice = 1;
    std::array<int, kChannels> _voiceOn{};  // voice id per channel, 0 when never used
    // Chunks can outlive the mixer inside clips that someone still holds: they are freed when the
    // mixer closes and their holders are left empty.
    std::vector<std::weak_ptr<Decoded>> _decoded;
    int _streamVoice = 0;  // the voice of the music stream, 0 when none was started
    std::weak_ptr<const Decoded> _streaming;
};

}  // namespace Platform::Sdl
