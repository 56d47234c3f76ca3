#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/Audio.h"

namespace Platform::Sdl {

/// Plays clips through SDL_mixer: every clip is decoded once into a chunk, every voice is a mixer
/// channel with its own volume. The mixer is one per process, so open one device at a time.
class SdlAudioDevice : public IAudioDevice {
  public:
    static constexpr int kChannels = 32;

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

    /// Bytes of decoded samples held now by the clips still loaded (music included: it is a clip too).
    std::size_t DecodedBytes() const;

    struct Decoded;

  private:
    SdlAudioDevice();
    int ChannelOf(int voice) const;

    unsigned _serial;
    int _bytesPerSecond = 0;
    int _nextVoice = 1;
    std::array<int, kChannels> _voiceOn{};  // voice id per channel, 0 when never used
    // Chunks can outlive the mixer inside clips that someone still holds: they are freed when the
    // mixer closes and their holders are left empty.
    std::vector<std::weak_ptr<Decoded>> _decoded;
};

}  // namespace Platform::Sdl
