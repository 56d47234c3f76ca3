#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "audio/AudioClips.h"
#include "audio/ISceneAudioController.h"
#include "core/ISceneController.h"
#include "platform/scene/Component.h"
#include "tween/InterpolationFloat.h"

namespace Platform {
class AudioSource;
}

namespace Tiko {

/// A scene's own small sound player: one-shot clips over each other on one audio source (the talking
/// character's voice, for one), and a fade-out. It lives and dies with its scene.
class TikoSceneSfxManager : public Platform::Component,
                            public Velto::ISceneController,
                            public Velto::Audio::ISceneAudioController {
  public:
    /// An audio source of this scene.
    Platform::AudioSource* audioSource = nullptr;
    /// Folder of the clips.
    std::string resourcePath;

    /// Reads whether sound effects are on; with no settings system to ask, they are.
    void InitSceneController(Velto::ISceneStarter& sceneStarter) override;
    void UpdateSceneController(float dt) override;

    /// Plays the clip once over whatever sounds on the source; false when there is no such clip.
    bool Play(std::string_view name) override;
    void Stop();
    float Volume() const;
    void SetVolume(float volume);
    /// Back to the volume the sound-effect setting gave at scene start.
    void ResetVolume();
    /// From the scene-start volume down to 0 over duration seconds; then stops the source and calls onDone.
    void FadeOut(float duration, std::function<void()> onDone = nullptr);

  private:
    Velto::Audio::AudioClipMap _audioClips;
    std::optional<Velto::Tween::InterpolationFloat> _fader;
    float _initVolume = 1;
};

}  // namespace Tiko
