#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Event.h"
#include "core/Timer.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"

namespace Platform {
class AudioSource;
}

namespace Velto::Audio {

/// How a sound starts when it should not simply sound once, now.
struct PlayOptions {
    /// Times the clip sounds; negative repeats until the channel is stopped, 0 never sounds.
    int loopCount = 0;
    /// Seconds the channel waits, reserved and silent, before it first sounds.
    float startDelay = 0;
};

/// One playback channel: a node with an audio source. A channel counts as busy from the moment it is
/// started until it is reset, audible or not, so a sound waiting out its delay keeps its channel.
class VSound : public Platform::Component {
  public:
    /// Raised every time the channel is reset, whether it ended by itself or was stopped.
    Event<> OnDeactivated;

    /// Takes the audio source of this node and leaves the channel idle.
    void InitSound();
    /// Puts clip on the channel. Without options it sounds at once; with them it waits for the delay
    /// and sounds loopCount times. onStopCallback runs once when the sound ends by itself.
    void PlaySound(const std::shared_ptr<const Platform::AudioClip>& clip, std::optional<PlayOptions> options,
                   std::function<void()> onStopCallback = nullptr);
    /// (Re)starts the clip on the channel at the channel's volume.
    void PlaySound();
    /// Run by the owning manager every frame while the channel is busy.
    void UpdateSound(float dt);
    /// Back to idle without calling the stop callback.
    void ResetSound();
    void StopSound() { ResetSound(); }

    bool IsPlaying() const;
    float Volume() const;
    /// Also the loudness of every later start of this channel.
    void SetVolume(float volume);
    /// Name of the clip on the channel; empty when idle.
    const std::string& AudioName() const;

    /// Drops the stop callback when it was handed over while another scene was loaded: whoever gave it
    /// has gone with that scene, while the sound itself may play on.
    void ForgetStopCallbackOfOtherScene(int sceneHandle);

  private:
    Platform::AudioSource* _audioSource = nullptr;
    std::optional<Chrono::Timer> _delayTimer;
    float _maxVolume = 0;
    int _loopCount = 0;
    std::function<void()> _onStopCallback;
    int _callbackScene = 0;
    /// Counts starts, so a stop callback that restarts this very channel is not undone afterwards.
    unsigned _starts = 0;
};

}  // namespace Velto::Audio
