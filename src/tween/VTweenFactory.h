#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Math.h"
#include "tween/Easing.h"
#include "tween/InterpolationFloat.h"
#include "tween/InterpolationSequence.h"
#include "tween/InterpolationVec2.h"

namespace Velto::Tween {

/// Ready-made motions. Each returns a started interpolation or sequence; the caller subscribes,
/// applies the values to its node and advances the motion from its own per-frame step.
class VTweenFactory {
  public:
    struct PulseOptions {
        /// Rest scale.
        Platform::Vec2 InitScale{1.0f, 1.0f};
        /// Added to both scale components at the peak.
        float ScaleDelta = 0.05f;
        /// Scales both step durations.
        float TimeMultiplier = 1.0f;
        int Count = 1;
        Tween::Easing Easing = Tween::Easing::Linear;
    };

    struct ShakeRotateOptions {
        /// Seconds per step.
        float Duration = 0.1f;
        /// Swing angle in degrees.
        float Rotation = 5.0f;
        int Count = 1;
        Tween::Easing Easing = Tween::Easing::Linear;
    };

    struct BezierMoveOptions {
        Platform::Vec2 From{0.0f, 0.0f};
        Platform::Vec2 To{0.0f, 0.0f};
        float Duration = 0.5f;
        float Delay = 0.0f;
        /// Offset of the control point from the midpoint of `From` and `To`.
        Platform::Vec2 ControlPoint{1.0f, 1.0f};
        std::function<void(Platform::Vec2)> CurPos;
        std::function<void()> OnDone;
    };

    using Vec2Sequence = InterpolationSequence<InterpolationVec2, Platform::Vec2>;
    using FloatSequence = InterpolationSequence<InterpolationFloat, float>;

    /// A scale bump: up over 0.09 s, back over 0.05 s (times `TimeMultiplier`), `Count` times.
    static Vec2Sequence Pulse(const PulseOptions& options);
    static Vec2Sequence Pulse() { return Pulse(PulseOptions{}); }

    /// Swings 0 → `Rotation` → −`Rotation` → 0, `Count` times.
    static FloatSequence ShakeRotate(const ShakeRotateOptions& options);
    static FloatSequence ShakeRotate() { return ShakeRotate(ShakeRotateOptions{}); }

    /// Visits `initPos` plus each offset in turn (offsets are cumulative), then returns to `initPos`.
    static Vec2Sequence ShakeMove(Platform::Vec2 initPos, float duration,
                                  const std::vector<Platform::Vec2>& offsets);

    /// A quadratic arc from `From` to `To`; positions go to `options->CurPos`. The options are read
    /// at every step, so changing `From`, `To` or `ControlPoint` during the move bends the rest of
    /// the path. The move ends exactly on `To`.
    static InterpolationFloat BezierMove(std::shared_ptr<BezierMoveOptions> options);
    /// The same with options that nobody changes during the move.
    static InterpolationFloat BezierMove(BezierMoveOptions options);
};

}  // namespace Velto::Tween
