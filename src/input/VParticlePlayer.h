#pragma once

#include <string>

#include "core/Event.h"
#include "core/ISceneController.h"
#include "input/VTouchSurface.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Platform {
class Camera;
}

namespace Velto::TwoDee {

class VParticlePool;

/// Leaves the scene's trail effect under a finger moving across the touch surface.
class VParticlePlayer : public Platform::Component, public ISceneController {
  public:
    Platform::Camera* renderCamera = nullptr;
    UI::VTouchSurface* touchSurface = nullptr;
    /// Empty: this scene has no finger trail.
    std::string swipeParticleId;

    VParticlePool* ParticlePool = nullptr;

    void InitSceneController(ISceneStarter& sceneStarter) override;
    void UpdateSceneController(float) override {}

    void PlayParticle(const std::string& particleId, Platform::Vec2 screenPos);
    void PlayParticle(const std::string& particleId, Platform::Vec3 worldPos);

  private:
    void SceneStarted(ISceneStarter& sceneStarter);

    ScopedSubscription _onSceneStart;
    ScopedSubscription _onMovingTouch;
};

}  // namespace Velto::TwoDee
