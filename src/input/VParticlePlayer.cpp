/*
 * Turns finger movement into effect requests. InitSceneController only subscribes to the scene
 * start; SceneStarted then finds the pool and subscribes to the surface. From there each moving
 * touch passes its screen point to one PlayParticle overload, which maps it to the world for the
 * other, which asks the pool.
 */
#include "input/VParticlePlayer.h"

#include "core/Configured.h"
#include "core/ISceneStarter.h"
#include "input/VParticlePool.h"
#include "platform/render/Camera.h"

namespace Velto::TwoDee {

void VParticlePlayer::InitSceneController(ISceneStarter& sceneStarter) {
    // The pool may come after us in the starter's list; wait until every controller is ready.
    _onSceneStart = sceneStarter.OnStartSceneController += [this](ISceneStarter& s) { SceneStarted(s); };
}

void VParticlePlayer::SceneStarted(ISceneStarter& sceneStarter) {
    ParticlePool = sceneStarter.GetController<VParticlePool>();
    VELTO_REQUIRE(touchSurface);
    _onMovingTouch = touchSurface->OnMovingTouch +=
        [this](const UI::VTouchSurface::Touch& t) { PlayParticle(swipeParticleId, t.ScreenPos); };
}

void VParticlePlayer::PlayParticle(const std::string& particleId, Platform::Vec2 screenPos) {
    if (particleId.empty() || !renderCamera) return;
    // The depth of the result does not matter, because Activate takes only x and y from it.
    PlayParticle(particleId, renderCamera->ScreenToWorldPoint({screenPos.x, screenPos.y, 0}));
}

void VParticlePlayer::PlayParticle(const std::string& particleId, Platform::Vec3 worldPos) {
    if (particleId.empty() || !ParticlePool) return;
    ParticlePool->Activate(particleId, worldPos);
}

}  // namespace Velto::TwoDee
