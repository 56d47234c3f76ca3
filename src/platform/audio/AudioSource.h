#pragma once

#include <array>
#include <memory>

#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"

namespace Platform {

/// Plays clips at its node through the current audio device: one main clip (which may loop) and a few
/// overlapping one-shots. Hiding or destroying the node silences it.
class AudioSource : public Component {
  public:
    static constexpr int kOneShots = 8;

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;         // read by Play()
    bool playOnStart = false;  // play the clip each time the source becomes active

    ~AudioSource() override;

    /// 0..1; a change reaches the voices already sounding at once.
    float Volume() const { return _volume; }
    void SetVolume(float volume);

    /// Starts the clip from its beginning, replacing the main clip if it was playing. Nothing happens
    /// without a clip or while the source is inactive.
    void Play();
    /// Plays a clip once over whatever sounds, at Volume() * volumeScale. When every one-shot slot is
    /// busy the oldest one-shot makes room.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1);
    /// Silences the main clip and every one-shot.
    void Stop();
    /// The main clip is sounding (one-shots don't count).
    bool IsPlaying() const;
    /// Seconds into the main clip (within the current pass when looping); 0 when not playing.
    float Time() const;

  protected:
    void Activated() override;
    void Deactivated() override;
    void Destroyed() override;

  private:
    struct OneShot {
        int voice = 0;
        float scale = 1;
        unsigned order = 0;
        std::shared_ptr<const AudioClip> clip;  // kept so the sound outlives its last other holder
    };

    /// Forgets voices of a device that has been replaced since they started.
    void ForgetStaleVoices();

    float _volume = 1;
    int _voice = 0;
    std::shared_ptr<const AudioClip> _playing;
    double _startTime = 0;
    bool _playingLoops = false;
    unsigned _generation = 0;
    unsigned _oneShotCounter = 0;
    std::array<OneShot, kOneShots> _oneShots;
};

}  // namespace Platform
