#pragma once

namespace Velto::Chrono {

/// The numbers behind a timer: duration, elapsed time and a speed factor for each dt.
struct TimerData {
    explicit TimerData(float max) : Max(max) {}
    TimerData(float max, float multiplier) : Max(max), Multiplier(multiplier) {}

    float Max;
    float Cur = 0.0f;
    float Multiplier = 1.0f;
};

}  // namespace Velto::Chrono
