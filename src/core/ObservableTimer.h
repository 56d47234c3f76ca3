#pragma once

#include <optional>

#include "core/Event.h"
#include "core/Timer.h"

namespace Velto::Chrono {

/// A one-shot timer that reports its progress each update and raises `OnDone` once at its end.
/// `Reset` starts it again.
///
/// A subscriber may replace or destroy the timer from `OnDone` (owners commonly start the next
/// period or drop the timer there): nothing of the timer is touched after `OnDone` is raised.
class ObservableTimer {
  public:
    explicit ObservableTimer(float duration) : _duration(duration) { Reset(); }

    void Reset(float duration) {
        _duration = duration;
        Reset();
    }

    void Reset() {
        _timer.emplace(_duration);
        OnReset();
    }

    bool UpdateTimer(float dt) {
        if (!_timer) return false;
        if (_timer->UpdateTimer(dt)) {
            Progress(_timer->GetCurrentTime() / _timer->Data().Max);
            return true;
        }
        _timer.reset();
        Progress(1.0f);
        OnDone();
        return false;
    }

    /// True from a reset until the update that ends the period.
    bool IsRunning() const { return _timer.has_value(); }

    Event<float> Progress;
    Event<> OnDone;
    Event<> OnReset;

  private:
    std::optional<Timer> _timer;
    float _duration;
};

}  // namespace Velto::Chrono
