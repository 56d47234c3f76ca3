#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioClips.h"
#include "audio/IAudioManager.h"
#include "audio/VSound.h"
#include "core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/NodeTemplate.h"

namespace Velto::Audio {

/// Plays short sound effects by name on a fixed pool of channels. The pool never grows: when every
/// channel is busy a plain play is dropped, and the recycle forms make room first.
class VSfxManager : public Platform::Component, public IAudioManager {
  public:
    /// Resource folder of the effect clips.
    std::string path = "audio/sfx";
    /// A node with a VSound and an audio source; every channel is a copy of it.
    Platform::NodeTemplate soundTemplate;
    /// Channels made at start.
    int sfxChannel = 16;
    /// Load every clip of the folder at start instead of on first use.
    bool isPreLoad = false;

    float Volume() const override { return _volume; }
    /// Reaches busy channels at once and every later start.
    void SetVolume(float volume) override;
    void InitAudioManager() override;
    /// Effects play on across scenes; only the stop callbacks of the scene that went away are dropped.
    void OnChangeScene(const Platform::Scene& scene) override;
    void UpdateAudio(float dt) override;

    /// Plays on the first idle channel; ignored for an empty name, a missing clip or a full pool.
    void PlaySound(std::string_view name, std::optional<PlayOptions> options = std::nullopt,
                   std::function<void()> onStopCallback = nullptr);
    /// With shouldRecycle, a full pool first gives up the channel playing name, else the oldest one.
    void PlaySound(std::string_view name, bool shouldRecycle, std::function<void()> onStopCallback = nullptr);
    void PlayRecycleSound(std::string_view name);
    /// Stops the channel playing name (else the oldest playing one), free channels or not, then plays.
    void PlayAfterStop(std::string_view name);
    void PlaySoundIfNotPlaying(std::string_view name);
    /// Stopping never calls stop callbacks.
    void StopAllAudio();
    void StopAudioByName(std::string_view name);

    /// Names are the clips' own: "voice/hello" plays and is reported as "hello".
    bool IsSoundPlaying(std::string_view name) const;
    VSound* GetPlayingSound(std::string_view name) const;
    VSound* GetAvailableSound() const;
    std::shared_ptr<const Platform::AudioClip> GetAudioClip(std::string_view name);

  private:
    void ReleaseCurrentPlaying(std::string_view name);
    void StopCurrentPlaying(std::string_view name);
    void AddToCurPlaying(VSound& sound);

    std::vector<VSound*> _sources;
    /// Busy channels in start order.
    std::vector<VSound*> _currentPlaying;
    /// The busy channels of this frame's update; its capacity is the pool's, so stepping never allocates.
    std::vector<VSound*> _updateWork;
    std::vector<ScopedSubscription> _channelResets;
    AudioClipMap _audioClips;
    float _volume = 1;
};

}  // namespace Velto::Audio
