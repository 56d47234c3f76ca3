/*
 * Counts an int toward a target through an interpolation that Update steps and drops once it stops
 * playing.
 */
#include "ui/TikoResponsiveNumber.h"

#include <utility>

namespace Tiko {

TikoResponsiveNumber::TikoResponsiveNumber(int initValue, float durationChange, float delayChange)
    : CurrentValue(initValue), _timing(durationChange, delayChange, Velto::Tween::Easing::Linear) {}

// Starts from the current value, not from the running count's goal: at 3 on the way to 10, Add(5)
// counts to 8.
void TikoResponsiveNumber::Add(int delta) {
    const int from = CurrentValue.Value();
    auto& target = _isStepping ? _next : _lerper;
    target.emplace(_timing, from, from + delta, true);
    target->OnLerp += [this](int v) { CurrentValue.Next(v); };
}

void TikoResponsiveNumber::Update(float dt) {
    if (!_lerper) return;
    _isStepping = true;
    _lerper->Run(dt);
    _isStepping = false;
    if (_next) {
        _lerper.reset();
        _lerper.emplace(std::move(*_next));
        _next.reset();
    } else if (!_lerper->IsPlaying()) {
        _lerper.reset();
    }
}

}  // namespace Tiko
