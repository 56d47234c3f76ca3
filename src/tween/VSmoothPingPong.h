#pragma once

#include <optional>

#include "core/Event.h"
#include "tween/InterpolationFloat.h"
#include "tween/PingPongOptions.h"
#include "tween/VPingPong.h"

namespace Velto::Tween {

/// A ping-pong that glides in from a rest value and back to it: half a leg from the rest value to
/// `From`, the swinging, then half a leg from wherever the swinging stopped back to rest.
class VSmoothPingPong {
  public:
    struct InitOptions {
        /// Seconds before gliding in.
        float Delay = 0.0f;
        /// The rest value before and after the swinging.
        float Value = 0.0f;
    };

    VSmoothPingPong(const InitOptions& initOptions, const PingPongOptions& options)
        : _options(options), _initOptions(initOptions) {
        _smoother.emplace(Timing(_options.Duration * 0.5f, _initOptions.Delay, Easing::Linear, 0),
                          _initOptions.Value, _options.From, true);
    }
    VSmoothPingPong(float initValue, const PingPongOptions& options)
        : VSmoothPingPong(InitOptions{0.0f, initValue}, options) {}

    /// Advances the swinging (when it runs) and then the glide (when there is one). The glide out
    /// starts within the update that ends the swinging and takes that update's dt as well.
    void Update(float dt) {
        if (_pingPong) {
            _pingPong->Advance(dt, PingPongSink{*this});
            if (_pingPong->IsFinished()) _pingPong.reset();
        }
        if (_smoother) RunSmoother(dt);
    }

    bool IsFinished() const { return !_pingPong && !_smoother; }

    /// Starts over from the rest value, delay included; subscribers stay, so a motion repeated
    /// forever allocates nothing after its first run.
    void Restart() {
        _pingPong.reset();
        _smoothingOut = false;
        _cur = 0.0f;
        _smoother.emplace(Timing(_options.Duration * 0.5f, _initOptions.Delay, Easing::Linear, 0),
                          _initOptions.Value, _options.From, true);
    }

    Event<float> Current;
    Event<> OnDone;

  private:
    struct PingPongSink {
        VSmoothPingPong& s;
        void Value(float v) const {
            s._cur = v;
            s.Current(v);
        }
        void Switch() const {}
        void Done() const {
            s._smoothingOut = true;
            s._smoother.emplace(Timing(s._options.Duration * 0.5f), s._cur, s._initOptions.Value, true);
        }
    };

    void RunSmoother(float dt) {
        if (_smoother->Run(dt)) {
            Current(_smoother->Lerp());
            return;
        }
        if (_smoother->IsPlaying()) return;  // still waiting out the delay

        // Finished on this update, after reaching its end value.
        const float last = _smoother->Lerp();
        const bool wasOut = _smoothingOut;
        _smoother.reset();
        if (!wasOut) _pingPong.emplace(_options);
        Current(last);
        if (wasOut) OnDone();
    }

    std::optional<VPingPong> _pingPong;
    std::optional<InterpolationFloat> _smoother;
    PingPongOptions _options;
    InitOptions _initOptions;
    float _cur = 0.0f;
    bool _smoothingOut = false;
};

}  // namespace Velto::Tween
