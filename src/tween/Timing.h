#pragma once

#include <concepts>

#include "tween/Easing.h"

namespace Velto::Tween {

/// How long an interpolation runs, how long it waits first, its curve and how often it repeats.
///
/// The two-argument forms tell a delay from a repeat count by the type of the second argument:
/// a floating-point value is a delay, an integer a repeat count.
struct Timing {
    Timing() = default;
    Timing(float duration, float delay, Easing eas, int rep)
        : dur(duration), dly(delay), easing(eas), repeat(rep) {}
    Timing(float duration, Easing eas) : dur(duration), easing(eas) {}
    Timing(float duration, float delay, Easing eas) : dur(duration), dly(delay), easing(eas) {}
    explicit Timing(float duration) : dur(duration) {}
    template <std::floating_point F>
    Timing(float duration, F delay) : dur(duration), dly(static_cast<float>(delay)) {}
    template <std::integral I>
    Timing(float duration, I rep) : dur(duration), repeat(static_cast<int>(rep)) {}

    /// Seconds of one run.
    float dur = 0.0f;
    /// Seconds to wait before the first run (and before every run of an endless repeat).
    float dly = 0.0f;
    Easing easing = Easing::Linear;
    /// 0 runs once, N > 0 runs N + 1 times, negative repeats without end.
    int repeat = 0;
};

}  // namespace Velto::Tween
