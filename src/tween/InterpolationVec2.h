/*
 * Moves a 2D point along a straight line, while the base class handles delay, easing, repeats and
 * events.
 */
#pragma once

#include "platform/base/Math.h"
#include "tween/InterpolationBase.h"

namespace Velto::Tween {

class InterpolationVec2 final : public InterpolationBase<Platform::Vec2> {
  public:
    InterpolationVec2(const Timing& timing, Platform::Vec2 f, Platform::Vec2 t, bool autoPlay = false)
        : InterpolationBase(timing, f, t, autoPlay) {}
    /// Linear, runs once, started at once.
    InterpolationVec2(Platform::Vec2 f, Platform::Vec2 t, float duration)
        : InterpolationBase(Timing(duration), f, t, true) {}

    // Progress is clamped first, so an easing that overshoots to 1.1 gives exactly `_to`.
    Platform::Vec2 Lerp() const override { return detail::LerpUnit(_from, _to, Clamped()); }
};

}  // namespace Velto::Tween
