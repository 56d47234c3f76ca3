#pragma once

#include <optional>

#include "core/Event.h"
#include "core/Timer.h"
#include "platform/base/Math.h"
#include "tween/TweenMath.h"

namespace Velto::Tween {

/// A point flying along a quadratic arc, the standard way objects travel to a target.
///
/// Unlike an interpolation, the update that ends the delay also moves the point (with the same
/// dt), and the finishing update emits the target itself: `Time(1)`, `Cur(to)`, `OnDone`.
class VBezierCurve {
  public:
    /// `control` is the absolute control point.
    VBezierCurve(Platform::Vec2 from, Platform::Vec2 to, Platform::Vec2 control, float duration,
                 float delay = 0.0f)
        : _control(control), _from(from), _to(to), _timer(duration), _delay(delay) {}

    static Platform::Vec2 Quadratic(Platform::Vec2 p0, Platform::Vec2 p1, Platform::Vec2 p2, float t) {
        const float u = 1.0f - t;
        return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
    }

    static Platform::Vec2 Cubic(Platform::Vec2 p0, Platform::Vec2 p1, Platform::Vec2 p2, Platform::Vec2 p3,
                                float t) {
        const Platform::Vec2 a = Platform::Vec2::Lerp(p0, p1, t);
        const Platform::Vec2 b = Platform::Vec2::Lerp(p1, p2, t);
        const Platform::Vec2 c = Platform::Vec2::Lerp(p2, p3, t);
        const Platform::Vec2 d = Platform::Vec2::Lerp(a, b, t);
        const Platform::Vec2 e = Platform::Vec2::Lerp(b, c, t);
        return Platform::Vec2::Lerp(d, e, t);
    }

    /// True while delaying or moving; false on the finishing update and after.
    bool Update(float dt) {
        if (_delay) {
            if (_delay->UpdateTimer(dt)) return true;
            _delay.reset();
            OnStart();
        }
        if (!_timer) return false;
        if (!_timer->UpdateTimer(dt)) {
            _timer.reset();
            Time(1.0f);
            Cur(_to);
            OnDone();
            return false;
        }
        const float p = detail::Fraction(_timer->GetCurrentTime(), _timer->Data().Max);
        Time(p);
        Cur(Quadratic(_from, _control, _to, p));
        return true;
    }

    bool IsFinished() const { return !_timer.has_value(); }

    Event<Platform::Vec2> Cur;
    Event<float> Time;
    Event<> OnStart;
    Event<> OnDone;

  private:
    Platform::Vec2 _control;
    Platform::Vec2 _from;
    Platform::Vec2 _to;
    std::optional<Chrono::Timer> _timer;
    std::optional<Chrono::Timer> _delay;
};

}  // namespace Velto::Tween
