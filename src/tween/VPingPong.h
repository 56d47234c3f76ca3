#pragma once

#include <concepts>
#include <optional>

#include "core/Event.h"
#include "core/Timer.h"
#include "tween/PingPongOptions.h"
#include "tween/TweenMath.h"

namespace Velto::Tween {

class VSmoothPingPong;

/// Swings a value back and forth, leg by leg, starting at once (after `Delay`).
///
/// Each leg end emits its end value twice: once as the leg's last progress and once at the switch
/// (or at the finish). `Count` counts legs; any count other than -1 below 2 gives a single
/// forward leg.
class VPingPong {
  public:
    VPingPong(float f, float t, float duration) : VPingPong(PingPongOptions{f, t, duration, 0.0f, -1}) {}
    /// An integer fourth argument is the leg count...
    template <std::integral I>
    VPingPong(float f, float t, float duration, I count)
        : VPingPong(PingPongOptions{f, t, duration, 0.0f, static_cast<int>(count)}) {}
    /// ...a floating-point one the start delay.
    template <std::floating_point F>
    VPingPong(float f, float t, float duration, F delay, int count = -1)
        : VPingPong(PingPongOptions{f, t, duration, static_cast<float>(delay), count}) {}
    explicit VPingPong(const PingPongOptions& options) : _options(options) { Start(); }

    void Update(float dt) { Advance(dt, EventSink{*this}); }

    bool IsFinished() const { return !_timer.has_value(); }
    const PingPongOptions& Options() const { return _options; }

    Event<float> Current;
    Event<> OnDone;
    Event<> OnSwitch;

  private:
    friend class VSmoothPingPong;

    struct EventSink {
        VPingPong& p;
        void Value(float v) const { p.Current(v); }
        void Switch() const { p.OnSwitch(); }
        void Done() const { p.OnDone(); }
    };

    void Start() {
        if (_options.Delay > 0.0f) {
            _delaying = true;
            _timer.emplace(_options.Delay);
            return;
        }
        StartLeg();
    }

    void StartLeg() {
        _delaying = false;
        _timer.emplace(_options.Duration);
    }

    // Shared by the public update and by the smooth ping-pong, which listens without subscribing
    // so that it stays movable and allocation-free.
    template <class Sink>
    void Advance(float dt, const Sink& sink) {
        if (!_timer) return;
        const bool running = _timer->UpdateTimer(dt);
        if (_delaying) {
            if (!running) StartLeg();
            return;
        }
        const float p = running ? detail::Fraction(_timer->GetCurrentTime(), _options.Duration) : 1.0f;
        sink.Value(_options.GetCurrent(_isBackwards ? 1.0f - p : p));
        if (running) return;

        const float end = _isBackwards ? _options.From : _options.To;
        if (_options.Count != -1 && ++_counter >= _options.Count) {
            _timer.reset();
            sink.Value(end);
            sink.Done();
            return;
        }
        sink.Value(end);
        _isBackwards = !_isBackwards;
        StartLeg();
        sink.Switch();
    }

    PingPongOptions _options;
    int _counter = 0;
    bool _isBackwards = false;
    bool _delaying = false;
    std::optional<Chrono::Timer> _timer;
};

}  // namespace Velto::Tween
