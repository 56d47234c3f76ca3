/*
 * Builds ready-made motions in two ways. Scale bumps and shakes become lists of unstarted steps,
 * each beginning where the previous one ends, which the sequence takes over and starts. The arc is
 * a single 0 to 1 interpolation whose callbacks turn progress into positions.
 */
#include "tween/VTweenFactory.h"

#include <utility>

namespace Velto::Tween {

using Platform::Vec2;

VTweenFactory::Vec2Sequence VTweenFactory::Pulse(const PulseOptions& options) {
    const Vec2 peak = options.InitScale + Vec2(options.ScaleDelta, options.ScaleDelta);
    std::vector<InterpolationVec2> steps;
    // A negative `Count` cast to `size_t` would ask for a huge reservation. Without steps the
    // sequence is finished at once and never raises `OnDone`.
    if (options.Count > 0) steps.reserve(static_cast<std::size_t>(options.Count) * 2);
    for (int i = 0; i < options.Count; ++i) {
        steps.emplace_back(Timing(options.TimeMultiplier * 0.09f, 0.0f, options.Easing, 0), options.InitScale,
                           peak);
        steps.emplace_back(Timing(options.TimeMultiplier * 0.05f, 0.0f, options.Easing, 0), peak,
                           options.InitScale);
    }
    return Vec2Sequence(std::move(steps));
}

VTweenFactory::FloatSequence VTweenFactory::ShakeRotate(const ShakeRotateOptions& options) {
    const Timing timing(options.Duration, 0.0f, options.Easing, 0);
    const float r = options.Rotation;
    std::vector<InterpolationFloat> steps;
    if (options.Count > 0) steps.reserve(static_cast<std::size_t>(options.Count) * 3);
    for (int i = 0; i < options.Count; ++i) {
        steps.emplace_back(timing, 0.0f, r);
        // Covers twice the angle in the same time, so it turns twice as fast as its neighbours.
        steps.emplace_back(timing, r, -r);
        steps.emplace_back(timing, -r, 0.0f);
    }
    return FloatSequence(std::move(steps));
}

VTweenFactory::Vec2Sequence VTweenFactory::ShakeMove(Vec2 initPos, float duration,
                                                     const std::vector<Vec2>& offsets) {
    const Timing timing(duration);
    std::vector<InterpolationVec2> steps;
    steps.reserve(offsets.size() + 1);
    Vec2 p = initPos;
    for (const Vec2& offset : offsets) {
        steps.emplace_back(timing, p, p + offset);
        p += offset;
    }
    // Offsets (3, 0) and (-1, 2) from the origin stop at (3, 0) and (2, 2) before this step leads
    // back.
    steps.emplace_back(timing, p, initPos);
    return Vec2Sequence(std::move(steps));
}

InterpolationFloat VTweenFactory::BezierMove(std::shared_ptr<BezierMoveOptions> options) {
    // `options` must not be null. Duration and delay are read only here, so later changes to them
    // have no effect.
    InterpolationFloat move(0.0f, 1.0f, options->Duration, options->Delay);
    move.OnLerp += [options](float t) {
        if (!options->CurPos) return;
        const BezierMoveOptions& o = *options;
        // From (0, 0) to (10, 0) with `ControlPoint` (1, 5), c is (6, 5) and t = 0.5 gives (5.5,
        // 2.5).
        const Vec2 c = (o.From + (o.To - o.From) * 0.5f) + o.ControlPoint;
        const float u = 1.0f - t;
        o.CurPos(o.From * (u * u) + c * (2.0f * u * t) + o.To * (t * t));
    };
    move.OnDone += [options] {
        if (options->OnDone) options->OnDone();
    };
    return move;
}

InterpolationFloat VTweenFactory::BezierMove(BezierMoveOptions options) {
    return BezierMove(std::make_shared<BezierMoveOptions>(std::move(options)));
}

}  // namespace Velto::Tween
