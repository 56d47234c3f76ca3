#pragma once

#include <functional>
#include <optional>

#include "core/VObservable.h"
#include "platform/base/Math.h"
#include "tween/InterpolationFloat.h"
#include "tween/TweenMath.h"

namespace Velto::Tween {

/// A thrown point: straight from `From` to `To` plus a parabolic lift peaking at `ArcHeight` half
/// way. It can be launched again once a launch is over.
class VTweenProjectile {
  public:
    struct LaunchEv {
        Platform::Vec2 Pos;
        float LerpProgress = 0.0f;
    };

    struct Options {
        Platform::Vec2 From{0.0f, 0.0f};
        Platform::Vec2 To{0.0f, 0.0f};
        float Duration = 0.0f;
        float StartDelay = 0.0f;
        float ArcHeight = 0.0f;
        std::function<void(LaunchEv)> OnLaunching;
        std::function<void()> OnDone;
        /// Raised at the end of the start delay; a launch without delay starts silently.
        std::function<void()> OnStart;
    };

    explicit VTweenProjectile(Options opt) : _options(std::move(opt)) {}

    /// Ignored while a launch is running.
    VTweenProjectile& Launch() {
        if (_isLaunching) return *this;
        _isLaunching = true;
        _curPos = _options.From;
        _lerper.emplace(0.0f, 1.0f, _options.Duration, _options.StartDelay);
        return *this;
    }

    void Update(float dt) {
        if (!_lerper) return;
        const bool wasDelaying = _lerper->IsDelaying();
        if (_lerper->Run(dt)) {
            Emit(_lerper->Lerp());
            return;
        }
        if (_lerper->IsPlaying()) {
            if (wasDelaying && !_lerper->IsDelaying() && _options.OnStart) _options.OnStart();
            return;
        }
        // Finished on this update, at progress 1.
        Emit(_lerper->Lerp());
        _isLaunching = false;
        _lerper.reset();
        if (_options.OnDone) _options.OnDone();
    }

    /// Kept for owners that mirror a playing state; launching does not change it.
    const VObservable<bool>& IsPlaying() const { return _isPlaying; }
    bool IsLaunching() const { return _isLaunching; }
    Platform::Vec2 CurPos() const { return _curPos; }
    /// Open for changing the throw between launches.
    Options& GetOptions() { return _options; }

  private:
    void Emit(float t) {
        const float c = detail::Clamp01(t);
        const float lift = _options.ArcHeight * (1.0f - 4.0f * (t - 0.5f) * (t - 0.5f));
        const Platform::Vec2 pos(detail::LerpUnit(_options.From.x, _options.To.x, c),
                                 detail::LerpUnit(_options.From.y, _options.To.y, c) + lift);
        _curPos = pos;
        if (_options.OnLaunching) _options.OnLaunching(LaunchEv{pos, t});
    }

    VObservable<bool> _isPlaying{false};
    Options _options;
    bool _isLaunching = false;
    std::optional<InterpolationFloat> _lerper;
    Platform::Vec2 _curPos{0.0f, 0.0f};
};

}  // namespace Velto::Tween
