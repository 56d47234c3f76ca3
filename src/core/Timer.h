#pragma once

#include "core/TimerData.h"

namespace Velto::Chrono {

/// Count-up timer driven by the caller's frame time. It counts as running while the elapsed time
/// has not passed the duration, so a run of exactly `Max` seconds is still running and the next
/// positive dt ends it.
class Timer {
  public:
    /// Keeps its own copy: the caller's record never changes.
    explicit Timer(const TimerData& timerData) : _data(timerData) {}
    explicit Timer(float max) : _data(max) {}

    /// True while running; keeps counting after the end.
    bool UpdateTimer(float dT) {
        _data.Cur += _data.Multiplier * dT;
        return _data.Cur <= _data.Max;
    }

    void Reset() { _data.Cur = 0.0f; }

    /// Gives back `time` seconds (takes them for a negative value), never beyond a full period and
    /// never past the end.
    void AddTime(float time) {
        const float cur = _data.Cur - time;
        _data.Cur = cur < 0.0f ? 0.0f : (cur <= _data.Max ? cur : _data.Max);
    }

    float GetCurrentTime() const { return _data.Cur; }
    /// Remaining time; negative after the end.
    float GetDeltaTime() const { return _data.Max - _data.Cur; }
    /// Not clamped: above 1 on the update that ends the timer.
    float GetPercentage() const { return _data.Cur / _data.Max; }

    const TimerData& Data() const { return _data; }

  private:
    TimerData _data;
};

}  // namespace Velto::Chrono
