#pragma once

#include <memory>

#include "food/TikoFoodGamePourableBase.h"
#include "platform/base/Math.h"
#include "platform/render/Sprite.h"
#include "tween/InterpolationFloat.h"
#include "tween/MotionSlot.h"
#include "tween/VTweenFactory.h"

namespace Tiko::Food {

/// A carton, bottle or jar: pours a stream for twice pouringDuration, then leaves, turning upright.
class TikoFoodGamePourable : public TikoFoodGamePourableBase {
  public:
    /// The stream, hidden until the container pours.
    Platform::SpriteRenderer* liquid = nullptr;
    /// The container's picture while it pours.
    std::shared_ptr<const Platform::Sprite> sprStartPour;
    /// Above 0 the stream falls by this much; at 0 it fades out instead.
    float liquidDropOffsetY = 0;
    /// Size of the jitter while pouring; (0, 0) for none.
    Platform::Vec2 shakeOffset{0, 0};

    /// Base first; hides the stream.
    void InitGameElement(TikoFoodGameController& gc) override;
    /// Base first, then the stream's fall, then the jitter.
    void UpdateGameElement(float dt) override;
    void ForceDone() override;

    /// The stream falls and fades over a second, when it has a drop offset.
    void TryPlayAnimLiquid();
    /// Jitters the container around where it is, when it has a shake offset.
    void TryShake();

    bool IsStreamFalling() const { return static_cast<bool>(_twLiquid); }
    bool IsJittering() const { return static_cast<bool>(_shaker); }

  protected:
    void OnPourBegin() override;

  private:
    using Jitter = Velto::Tween::VTweenFactory::Vec2Sequence;

    Velto::Tween::MotionSlot<Velto::Tween::InterpolationFloat> _twLiquid;
    Velto::Tween::MotionSlot<Jitter> _shaker;
};

}  // namespace Tiko::Food
