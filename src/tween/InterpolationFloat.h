/*
 * Runs a single number between two ends; the base takes the timing, and `Lerp` only turns its
 * clamped progress into a value.
 */
#pragma once

#include "tween/InterpolationBase.h"

namespace Velto::Tween {

class InterpolationFloat final : public InterpolationBase<float> {
  public:
    InterpolationFloat(const Timing& timing, float f, float t, bool autoPlay = false)
        : InterpolationBase(timing, f, t, autoPlay) {}
    /// Linear, runs once, started at once.
    InterpolationFloat(float f, float t, float duration, float delay = 0.0f)
        : InterpolationBase(Timing(duration, delay), f, t, true) {}

    // From 10 to 20, progress 0.25 gives 12.5.
    float Lerp() const override { return detail::LerpUnit(_from, _to, Clamped()); }
};

}  // namespace Velto::Tween
