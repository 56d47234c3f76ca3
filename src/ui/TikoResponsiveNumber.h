#pragma once

#include <optional>

#include "core/VObservable.h"
#include "tween/InterpolationInt.h"
#include "tween/Timing.h"

namespace Tiko {

/// A whole number that counts toward each new value instead of jumping to it. Its owner advances it
/// every frame. Not movable: its count reports back to this object.
class TikoResponsiveNumber {
  public:
    /// Told every step of a count, and every forced value.
    Velto::VObservable<int> CurrentValue;

    TikoResponsiveNumber(int initValue, float durationChange, float delayChange = 0);
    TikoResponsiveNumber(const TikoResponsiveNumber&) = delete;
    TikoResponsiveNumber& operator=(const TikoResponsiveNumber&) = delete;

    void Set(int newValue) { Add(newValue - CurrentValue.Value()); }
    /// Counts from the current value to current + delta, replacing a count that is still running.
    void Add(int delta);
    void Update(float dt);

    bool IsAnimating() const { return _lerper.has_value() || _next.has_value(); }

  private:
    Velto::Tween::Timing _timing;
    std::optional<Velto::Tween::InterpolationInt> _lerper;
    // A count asked for by an observer while a step is being told: the running count is still in use
    // then, so the new one takes over when the step is over.
    std::optional<Velto::Tween::InterpolationInt> _next;
    bool _isStepping = false;
};

}  // namespace Tiko
