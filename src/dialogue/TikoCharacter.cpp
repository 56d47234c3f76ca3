/*
 * Moves a character's node with a tween, runs one delay timer beside it and forwards animation
 * requests to the animator. Move and Delay only set things up; UpdateCharacter advances both, and
 * the tween and timer callbacks just raise flags that it checks right afterwards. InitCharacter
 * has to run before ResetPos or ResetScale, since it records the position and scale they restore.
 * Most methods return the character so that calls can be chained.
 */
#include "dialogue/TikoCharacter.h"

#include <algorithm>
#include <utility>

#include "core/Configured.h"
#include "platform/scene/Node.h"

namespace Tiko {

void TikoCharacter::InitCharacter() {
    _parts = GetNode().GetComponentsInChildren<ICharacterPart>(true);
    // Parts are wired before the position and scale are read, so a change a part makes to the node
    // here becomes part of the recorded start.
    for (auto* part : _parts) part->InitCharacterPart(*this);
    const Platform::Vec3 p = GetNode().Position();
    _initPos = {p.x, p.y};
    const Platform::Vec3 s = GetNode().LocalScale();
    _initScale = {s.x, s.y};
}

void TikoCharacter::UpdateCharacter(float dt) {
    if (_twMove) {
        _twMove->Run(dt);
        // Finished here, after the tween has returned, since dropping it from its own callback
        // would pull it out from under itself.
        if (_moveFinished) {
            // The callback is taken out first because ResetMove clears it, and called last so that
            // it can start another Move without having the new tween wiped.
            auto cb = std::exchange(_onMoveDone, nullptr);
            ResetMove();
            IsMoving.Next(false);
            if (cb) cb();
        }
    }
    // Runs after the move block, so a Delay started from a move's callback already counts this
    // frame's dt, while a Move started from a delay's callback first advances on the next update.
    if (_timerDelay) {
        _timerDelay->UpdateTimer(dt);
        if (_delayFinished) {
            auto cb = std::exchange(_onDelayDone, nullptr);
            ResetDelay();
            if (cb) cb();
        }
    }
}

TikoCharacter& TikoCharacter::Move(Platform::Vec2 toPos, float duration, float delay, Callback onDone) {
    // A move still under way is dropped where it stands and its callback is never called.
    ResetMove();
    IsMoving.Next(true);
    // The start point is taken now, not when the delay is over, so a node shifted during the wait
    // jumps back to this line once the tween reports progress.
    const Platform::Vec3 p = GetNode().Position();
    const Platform::Vec2 from{p.x, p.y};
    _onMoveDone = std::move(onDone);
    _twMove.emplace(0.0f, 1.0f, duration, delay);
    // Going from x 2 to x 10, t 0.25 gives 4. The clamp keeps the node from passing either end,
    // and z stays as it was when the move began.
    _moveLerp = _twMove->OnLerp += [this, from, toPos, z = p.z](float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        GetNode().SetPosition({from.x + t * (toPos.x - from.x), from.y + t * (toPos.y - from.y), z});
    };
    _moveDone = _twMove->OnDone += [this] { _moveFinished = true; };
    return *this;
}

TikoCharacter& TikoCharacter::Move(const Platform::Node& toPos, float duration, float delay,
                                   Callback onDone) {
    // The target's position is copied once, so the character does not follow a target that moves
    // later.
    const Platform::Vec3 p = toPos.Position();
    return Move(Platform::Vec2{p.x, p.y}, duration, delay, std::move(onDone));
}

TikoCharacter& TikoCharacter::Move(const Platform::Node& toPos, float duration, Callback onDone) {
    return Move(toPos, duration, 0.0f, std::move(onDone));
}

TikoCharacter& TikoCharacter::Move(Platform::Vec2 toPos, float duration, Callback onDone) {
    return Move(toPos, duration, 0.0f, std::move(onDone));
}

TikoCharacter& TikoCharacter::MoveX(float x, float duration, float delay, Callback onDone) {
    return Move(Platform::Vec2{x, GetNode().Position().y}, duration, delay, std::move(onDone));
}

TikoCharacter& TikoCharacter::ResetPos() {
    // Both are cancelled without their callbacks; a live tween would otherwise pull the node away
    // again on the next update.
    ResetDelay();
    ResetMove();
    GetNode().SetPosition({_initPos.x, _initPos.y, GetNode().Position().z});
    return *this;
}

TikoCharacter& TikoCharacter::ResetScale() {
    GetNode().SetLocalScale({_initScale.x, _initScale.y, GetNode().LocalScale().z});
    return *this;
}

TikoCharacter& TikoCharacter::ResetMove() {
    // The subscriptions let go before the tween they listen to is destroyed.
    _moveLerp = {};
    _moveDone = {};
    _twMove.reset();
    _moveFinished = false;
    _onMoveDone = nullptr;
    return *this;
}

TikoCharacter& TikoCharacter::ResetDelay() {
    _delayDone = {};
    _timerDelay.reset();
    _delayFinished = false;
    _onDelayDone = nullptr;
    return *this;
}

TikoCharacter& TikoCharacter::PlayAnim(std::string_view id) {
    if (!id.empty() && animator) animator->PlayState(id);
    return *this;
}

TikoCharacter& TikoCharacter::SetAnimBool(std::string_view id, bool flag) {
    if (VELTO_CONFIGURED(animator)) animator->SetBool(id, flag);
    return *this;
}

TikoCharacter& TikoCharacter::Delay(float duration, Callback onDone) {
    ResetDelay();
    // Stored only after ResetDelay, which clears this field. There is one delay at a time, so a
    // new one replaces the old and its callback.
    _onDelayDone = std::move(onDone);
    _timerDelay.emplace(duration);
    _delayDone = _timerDelay->OnDone += [this] { _delayFinished = true; };
    return *this;
}

}  // namespace Tiko
