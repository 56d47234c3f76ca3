#pragma once

#include "food/TikoFoodGameElementBase.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "tween/InterpolationFloat.h"
#include "tween/MotionSlot.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tiko::Food {

class TikoFoodGameGratterTarget;

/// One grated piece on the dish. It fades itself in every frame, without the game controller.
class TikoFoodGameGratterPiece : public Platform::Component {
  public:
    Platform::SpriteRenderer* sr = nullptr;
    float durationShow = 0.3f;

    /// Transparent at pos, then fades in.
    void Init(TikoFoodGameGratterTarget& target, Platform::Vec2 pos);
    /// Shows the piece: fading in, or at once when forced.
    void Show(bool isForce);

    bool IsFading() const { return static_cast<bool>(_tw); }

  protected:
    void Update(float dt) override;

  private:
    Platform::SpriteRenderer* Renderer();

    Velto::Tween::MotionSlot<Velto::Tween::InterpolationFloat> _tw;
};

}  // namespace Tiko::Food
