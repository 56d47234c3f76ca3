#pragma once

#include <optional>

#include "core/Event.h"
#include "core/Timer.h"
#include "core/VObservable.h"
#include "tween/CEasings.h"
#include "tween/Timing.h"
#include "tween/TweenMath.h"

namespace Velto::Tween {

/// A value moving from `_from` to `_to` over a `Timing`, advanced by its owner with the frame time.
///
/// Per update, listeners hear `Time`, `Percent`, `OnLerp` and, on the last update, `OnDone`. The
/// first value comes at progress dt / dur (not at 0); the finishing update emits exactly `_to`.
/// Owners usually drop the interpolation from `OnDone`, which is safe: nothing of it is touched
/// after `OnDone` is raised.
///
/// Stepping never allocates; only subscribing does.
template <class T>
class InterpolationBase {
  public:
    InterpolationBase(const InterpolationBase&) = delete;
    InterpolationBase& operator=(const InterpolationBase&) = delete;
    InterpolationBase(InterpolationBase&&) noexcept = default;
    InterpolationBase& operator=(InterpolationBase&&) noexcept = default;
    virtual ~InterpolationBase() = default;

    /// (Re)starts from the beginning. `Time` and `Percent` keep their last values until the next
    /// update.
    void Start() {
        _counter = 0;
        _timer.emplace(_timing.dur);
        if (_timing.dly > 0.0f) {
            _delay.emplace(_timing.dly);
            return;
        }
        _delay.reset();
        OnStart();
    }

    /// True when a value was emitted and the motion goes on; false when nothing was emitted
    /// (not started, finished, waiting out the delay) and on the update that finishes it.
    bool Run(float dt) {
        if (!UpdateStep(dt)) return false;
        const bool finished = !_timer.has_value();
        OnLerp(Lerp());
        if (!finished) return true;
        OnDone();
        return false;
    }

    /// The value for the current `Time`.
    virtual T Lerp() const = 0;

    /// Eased progress (not clamped: overshooting curves leave [0, 1]).
    const VObservable<float>& Time() const { return _time; }
    /// Eased progress × 100, truncated toward zero.
    const VObservable<int>& Percent() const { return _percent; }

    /// Started and not finished yet (a pending delay counts as playing).
    bool IsPlaying() const { return _timer.has_value(); }
    /// Waiting out the start delay.
    bool IsDelaying() const { return _delay.has_value(); }

    const Timing& GetTiming() const { return _timing; }

    Event<T> OnLerp;
    Event<> OnDone;
    Event<> OnStart;

  protected:
    /// With `autoPlay`, `OnStart` (when there is no delay) is raised before the caller can subscribe.
    InterpolationBase(const Timing& timing, T f, T t, bool autoPlay) : _from(f), _to(t), _timing(timing) {
        if (autoPlay) Start();
    }

    /// Eased progress clamped to [0, 1]: the value itself never overshoots its ends.
    float Clamped() const { return detail::Clamp01(_time.Value()); }

    T _from;
    T _to;

  private:
    bool UpdateStep(float dt) {
        if (_delay) {
            if (_delay->UpdateTimer(dt)) return false;
            _delay.reset();
            // The update that ends the delay does not move the value; the run starts on the next one.
            OnStart();
            return false;
        }
        if (!_timer) return false;
        if (!_timer->UpdateTimer(dt)) {
            if (_timing.repeat == 0) {
                Finalize();
                return true;
            }
            if (_timing.repeat < 0) {
                Start();
            } else if (++_counter > _timing.repeat) {
                Finalize();
                return true;
            } else {
                _timer->Reset();
            }
        }
        const float progress =
            CEasings::GetEasing(detail::Fraction(_timer->GetCurrentTime(), _timing.dur), _timing.easing);
        _time.Next(progress);
        _percent.Next(static_cast<int>(_time.Value() * 100.0f));
        return true;
    }

    void Finalize() {
        _timer.reset();
        _time.Next(1.0f);
        _percent.Next(100);
    }

    VObservable<int> _percent{0};
    VObservable<float> _time{0.0f};
    std::optional<Chrono::Timer> _timer;
    // A copy: timings are small and only read, so sharing one record between steps needs no link.
    Timing _timing;
    std::optional<Chrono::Timer> _delay;
    int _counter = 0;
};

}  // namespace Velto::Tween
