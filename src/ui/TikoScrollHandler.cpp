#include "ui/TikoScrollHandler.h"

#include <cmath>

#include "core/MathExtensions.h"

namespace Tiko {

namespace {

// Speed lost per second of coasting, and the speed under which it counts as stopped.
constexpr float kDeceleration = 100;
constexpr float kStopSpeed = 0.01f;
// A release slower than this is a finger coming to rest, not a flick.
constexpr float kMinFlick = 0.1f;

}  // namespace

bool TikoScrollHandler::Scroll(float to) {
    _options.OnScroll(Velto::MathExtensions::Clamp(to, _options.MinLimit, _options.MaxLimit));
    return to > _options.MinLimit && to < _options.MaxLimit;
}

void TikoScrollHandler::OnFocus(float pos) {
    Clear();
    _isFocus = true;
    _lastDragPos = pos;
}

void TikoScrollHandler::OnDrag(float pos) {
    if (!_isFocus) return;
    if (_hasDragged)
        Scroll(CurValue() - (_lastDragPos - pos));
    else
        _hasDragged = true;
    _lastDragPos = pos;
}

void TikoScrollHandler::OnUnfocus(float delta) {
    if (_isFocus && std::abs(delta) > kMinFlick) {
        _initVelocity = std::abs(delta) * _options.Velocity;
        _scrollVelocity = _initVelocity;
        _scrollDirection = delta > 0 ? 1 : -1;
        _shouldScroll = true;
    }
    _isFocus = false;
}

void TikoScrollHandler::Update(float dt) {
    if (!_shouldScroll) return;
    const bool inside = Scroll(CurValue() - _scrollVelocity * static_cast<float>(_scrollDirection) * dt);
    _scrollVelocity -= kDeceleration * dt;
    if (_scrollVelocity < kStopSpeed || !inside) _shouldScroll = false;
}

}  // namespace Tiko
