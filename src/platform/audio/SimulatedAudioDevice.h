#pragma once

#include <array>
#include <span>
#include <string>

#include "platform/audio/Audio.h"

namespace Platform {

/// The headless audio device: nothing is heard, but every voice keeps time with the frames, so a clip
/// stops "playing" after its length just as it does on a real mixer. It has as many voices as the SDL
/// device has channels, so a full mixer drops a play the same way on both.
class SimulatedAudioDevice : public IAudioDevice {
  public:
    static constexpr int kVoices = 32;

    struct Voice {
        int id = 0;  // 0: free
        std::string clip;
        float length = 0;
        float elapsed = 0;
        float volume = 1;
        bool loop = false;
    };

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void Advance(float dt) override;
    /// Reads the length from the file's header; leaves clip.data empty.
    bool Load(const std::string& file, AudioClip& clip) override;

    /// Every voice slot, free ones included (id 0); lets tests and the debug overlay see what sounds.
    std::span<const Voice> Voices() const { return _voices; }

  private:
    Voice* Find(int voice);
    const Voice* Find(int voice) const;

    std::array<Voice, kVoices> _voices;
    int _nextId = 1;
};

}  // namespace Platform
