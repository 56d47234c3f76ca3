#include "shell/TikoScheduler.h"

namespace Tiko {

TikoScheduler::TikoScheduler(float durationBetween)
    : _timer(durationBetween), _durationBetween(durationBetween) {
    // A period is over once its whole length has been ticked, not only on the tick after: with
    // ticks that add up to the period exactly, the event comes every period and does not drift by
    // one tick each time. The overshoot of a tick that passes the end is dropped.
    _periodEnd = _timer.Progress += [this](float fraction) {
        if (!(fraction >= 1.0f)) return;  // NaN from a zero-length period waits for a real tick
        Reset();
        OnReset();
    };
    Reset();
}

void TikoScheduler::Tick(float dt) {
    _timer.UpdateTimer(dt);
}

void TikoScheduler::Reset() {
    // One timer restarted for every period: nothing is allocated once the scheduler runs.
    _timer.Reset(_durationBetween);
}

}  // namespace Tiko
