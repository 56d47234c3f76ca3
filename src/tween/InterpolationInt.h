#pragma once

#include "tween/InterpolationBase.h"

namespace Velto::Tween {

/// Counts from one whole number to another; values are truncated toward zero, so a count-up shows
/// each number only once it has been fully reached.
class InterpolationInt final : public InterpolationBase<int> {
  public:
    InterpolationInt(const Timing& timing, int f, int t, bool autoPlay = false)
        : InterpolationBase(timing, f, t, autoPlay) {}

    int Lerp() const override {
        const float c = Clamped();
        if (c >= 1.0f) return _to;
        const float from = static_cast<float>(_from);
        return static_cast<int>(from + (static_cast<float>(_to) - from) * c);
    }
};

}  // namespace Velto::Tween
