#pragma once

#include "tween/TweenMath.h"

namespace Velto::Tween {

/// A value swinging between two ends: a forward leg goes `From` → `To`, a backward leg back.
struct PingPongOptions {
    float From = 0.0f;
    float To = 0.0f;
    /// Seconds per leg.
    float Duration = 0.0f;
    /// Seconds before the first leg.
    float Delay = 0.0f;
    /// Number of legs (forward and back make two); exactly -1 swings without end.
    int Count = -1;

    float GetCurrent(float t) const { return detail::LerpUnit(From, To, detail::Clamp01(t)); }
};

}  // namespace Velto::Tween
