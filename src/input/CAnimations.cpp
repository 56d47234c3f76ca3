/*
 * Steps through the frames of one animation at a time and publishes the current sprite through
 * CurSprite. Play selects the animation and resets the counters; Update then waits out any delay,
 * advances the frame when _timer runs out, and calls End once the passes are used up.
 */
#include "input/CAnimations.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace Velto::Generic {

CAnimations::CAnimations(const std::vector<AnimData>& anims) {
    // emplace keeps the first animation when an id occurs twice. The map is not changed
    // afterwards, so _curAnim can point into it.
    for (const auto& a : anims) _anims.emplace(a.id, a);
}

void CAnimations::Play(const std::string& id, std::function<void()> onDone) {
    auto it = _anims.find(id);
    if (it == _anims.end()) {
        _curAnim = nullptr;
        Platform::Log::Error("Can't find anim with id=" + id);
        return;
    }
    _curAnim = &it->second;
    TryInitDelay();
    _timer = Chrono::Timer(_curAnim->duration.GetRand());
    _curIdx = 0;
    _counter = 0;
    _onDone = std::move(onDone);
}

void CAnimations::Stop() {
    _curAnim = nullptr;
    _onDone = nullptr;
    _timerDelay.reset();
}

void CAnimations::TryInitDelay() {
    if (!_curAnim || _curAnim->delay.max <= 0) return;
    _timerDelay.emplace(_curAnim->delay.GetRand());
}

void CAnimations::End() {
    // Cleared before the callback so that a callback playing the next animation keeps it.
    auto onDone = std::move(_onDone);
    _onDone = nullptr;
    _curAnim = nullptr;
    _timerDelay.reset();
    if (onDone) onDone();
}

void CAnimations::Update(float dt) {
    if (!_curAnim) return;
    if (_timerDelay) {
        if (!_timerDelay->UpdateTimer(dt)) _timerDelay.reset();
        // No sprite is published during a pause, so the last one stays in place.
        return;
    }
    const int count = static_cast<int>(_curAnim->sprites.size());
    if (count == 0) {
        End();
        return;
    }
    if (!_timer.UpdateTimer(dt)) {
        _timer.Reset();
        _curIdx += _isBackwards ? -1 : 1;
        const bool passedEnd = _curIdx > count - 1 || (_isBackwards && _curAnim->pingPong && _curIdx < 0);
        if (_curAnim->ShouldLoop() && passedEnd) {
            if (_curAnim->pingPong)
                _isBackwards = !_isBackwards;
            else
                _curIdx = 0;
            // Counts finished passes; with pingPong each direction is one. For loop = 1 the
            // counter must reach 2, so two passes play.
            ++_counter;
            TryInitDelay();
        }
        // After a pingPong turn the index is one step outside: with 3 frames, 3 becomes 2 again,
        // so the end frame shows for two steps.
        _curIdx = std::clamp(_curIdx, 0, count - 1);
    }
    if (_curAnim->loop > 0 && _counter > _curAnim->loop) {
        End();
        return;
    }
    CurSprite(_curAnim->sprites[static_cast<std::size_t>(_curIdx)]);
    // Checked again because a CurSprite listener may have called Stop.
    if (_curAnim && _curAnim->loop == 0 && _curIdx == count - 1) End();
}

}  // namespace Velto::Generic
