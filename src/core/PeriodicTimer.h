#pragma once

#include <functional>
#include <utility>

#include "core/ObservableTimer.h"

namespace Velto::Chrono {

/// Calls back at the end of every period, `repeat` times (negative: without end). Time beyond
/// the end of a period is dropped; the next period starts at 0.
///
/// With repeat N the callback runs N times and the timer stops after period N + 1, so a counted
/// timer always spends one extra silent period before it stops.
class PeriodicTimer {
  public:
    PeriodicTimer(float duration, int repeat, std::function<void()> callback)
        : _callback(std::move(callback)), _timer(duration), _repeat(repeat) {}
    PeriodicTimer(float duration, std::function<void()> callback)
        : PeriodicTimer(duration, -1, std::move(callback)) {}

    void Update(float dt) {
        if (!_timer.IsRunning()) return;
        if (_timer.UpdateTimer(dt)) return;
        PeriodEnd();
    }

    /// True until the repeat count is used up.
    bool IsRunning() const { return _timer.IsRunning(); }

  private:
    void PeriodEnd() {
        const bool call = _repeat < 0 || _counter < _repeat;
        ++_counter;
        if (!call) return;
        _timer.Reset();
        // Last, so that the callback may drop this timer.
        if (_callback) _callback();
    }

    std::function<void()> _callback;
    ObservableTimer _timer;
    int _repeat = -1;
    int _counter = 0;
};

}  // namespace Velto::Chrono
