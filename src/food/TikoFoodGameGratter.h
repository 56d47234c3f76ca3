#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Event.h"
#include "food/TikoFoodGameDraggable.h"
#include "platform/base/Math.h"
#include "platform/render/Sprite.h"
#include "tween/VPingPong.h"

namespace Platform {
class SpriteRenderer;
}
namespace Velto::TwoDee {
class VParticleObject;
}

namespace Tiko::Food {

class TikoFoodGameGratterTarget;

/// A grater the finger drags over a dish: while it moves, the food on it slides to and fro and grated
/// pieces land under it.
class TikoFoodGameGratter : public TikoFoodGameDraggable {
  public:
    /// The food on the grater.
    Platform::SpriteRenderer* srObject = nullptr;
    /// The food's picture once grating has begun.
    std::shared_ptr<const Platform::Sprite> sprGrated;
    /// Seconds of one slide of the food across the grater.
    float durationObjPingPong = 0.5f;
    /// Half the slide, in the grater's own units.
    Platform::Vec2 offsetGratingObj{0, 0};
    TikoFoodGameGratterTarget* target = nullptr;
    std::string particleGrating;
    std::string sfxGrating;

    /// Base first; the food slides and grates only while the grater is dragged.
    void InitGameElement(TikoFoodGameController& gc) override;

    /// Grates onto the dish where the food is, and slides the food on by dt.
    void Grate(float dt);
    void ForceDone();
    void ReleaseParticle();

    bool HasParticle() const { return _particleObj != nullptr; }

  private:
    void SetObjectAt(float t);

    std::optional<Velto::Tween::VPingPong> _pingPong;
    Platform::Vec2 _startObjPos{0, 0};
    Velto::TwoDee::VParticleObject* _particleObj = nullptr;
    long _lastGrateFrame = -1;
    Velto::ScopedSubscription _onStart;
    Velto::ScopedSubscription _onDragging;
    Velto::ScopedSubscription _onFinish;
    Velto::ScopedSubscription _onTargetDone;
    Velto::ScopedSubscription _onValue;
    Velto::ScopedSubscription _onSwitch;
};

}  // namespace Tiko::Food
