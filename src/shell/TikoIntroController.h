#pragma once

#include <functional>
#include <optional>

#include "core/ObservableTimer.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "tween/InterpolationFloat.h"

namespace Platform {
class AudioSource;
class SpriteRenderer;
}  // namespace Platform

namespace Tiko {

/// Runs the app's first scene: after a short wait it plays the jingle, brings in the two halves of the
/// maker's logo one after the other, waits a moment and loads the next scene.
class TikoIntroController : public Platform::Component {
  public:
    Platform::AudioSource* audioSource = nullptr;
    int nextSceneIdx = 1;
    /// The halves, configured at their final positions.
    Platform::SpriteRenderer* srLogoPartA = nullptr;
    Platform::SpriteRenderer* srLogoPartB = nullptr;

    /// Rises the sprite from one unit below its place along a curve bent by controlPoint, fading in.
    void Show(Platform::SpriteRenderer* sr, Platform::Vec2 controlPoint, std::function<void()> onDone);
    void LoadNextScene();

  protected:
    void Started() override;
    void Update(float dt) override;

  private:
    void Wait(float seconds, std::function<void()> then);

    std::optional<Velto::Chrono::ObservableTimer> _timer;
    std::function<void()> _afterTimer;
    std::optional<Velto::Tween::InterpolationFloat> _pulser;
    std::function<void()> _afterPulse;
};

}  // namespace Tiko
