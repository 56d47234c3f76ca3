/*
 * Runs a freezing as a chain of drum turns. ToggleSwitch flips the switch and, the first time it
 * goes on, calls Freeze; UpdateGameElement steps the turn, and OnTurnEnd either calls Freeze for
 * the next one or brings everything to rest and raises the callback. The frost fade and the body
 * shake run beside the turns in slots of their own, stepped by the same update.
 */
#include "food/TikoFoodGameIceMachine.h"

#include "audio/VSfxManager.h"
#include "core/Configured.h"
#include "input/VParticlePool.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

namespace {

void ShowRenderer(Platform::SpriteRenderer* sr, bool flag) {
    if (sr) sr->GetNode().SetActive(flag);
}

}  // namespace

void TikoFoodGameIceMachine::InitGameElement(TikoFoodGameController& gc) {
    TikoFoodGameElementBase::InitGameElement(gc);
    ShowRenderer(srOn, false);
    ShowRenderer(srOff, true);
    if (srSwitch) srSwitch->flipX = false;
    ShowRenderer(srIce, false);
}

void TikoFoodGameIceMachine::UpdateGameElement(float dt) {
    TikoFoodGameElementBase::UpdateGameElement(dt);
    if (auto done = _twFreeze.Step([dt](Turn& t) {
            t.tw.Run(dt);
            // Handled after Step has returned, because OnTurnEnd may put the next turn into this
            // same slot.
            return !t.tw.IsPlaying();
        }))
        OnTurnEnd(std::move(done->onDone));
    _twFade.Step([dt](Fade& f) {
        f.tw.Run(dt);
        return !f.tw.IsPlaying();
    });
    _twPulse.Step([dt](Vibration& v) {
        v.seq.Update(dt);
        return v.seq.IsFinished();
    });
}

void TikoFoodGameIceMachine::Show(float duration, float delay, std::function<void()> onDone) {
    VELTO_REQUIRE(body);
    const float from = body->Position().x;
    Lerp(
        from, 0, Velto::Tween::Timing(duration, delay),
        [this](float x) {
            const Platform::Vec3 cur = body->Position();
            body->SetPosition({x, cur.y, cur.z});
        },
        [this, onDone = std::move(onDone)] {
            Pulse(1);
            if (onDone) onDone();
        });
}

void TikoFoodGameIceMachine::Switch(bool flag) {
    if (IsOn.Value() == flag) return;
    if (_sfx) _sfx->PlaySound(flag ? sfxSwitchOn : sfxSwitchOff);
    if (srSwitch) {
        srSwitch->flipX = flag;
        const auto& sprite = flag ? sprSwitchOn : sprSwitchOff;
        if (sprite) srSwitch->sprite = sprite;
    }
    ShowRenderer(srOn, flag);
    ShowRenderer(srOff, !flag);
    // Comes after the lamps and the switch picture, so subscribers see a machine that already
    // matches the new value.
    IsOn.Next(flag);
}

void TikoFoodGameIceMachine::ToggleSwitch() {
    // With canToggleOff false, a tap on a machine that is on does nothing at all, not even a
    // sound.
    if (IsOn.Value() && !canToggleOff) return;
    Switch(!IsOn.Value());
    // A second start would turn the drum back and report done again, and the page would judge the
    // recipe twice: once started, a freezing runs to its end whatever the switch does.
    if (!IsOn.Value() || _switchedOn || IsFreezing()) return;
    _switchedOn = true;
    Freeze([this] { IsDone.Next(true); });
}

void TikoFoodGameIceMachine::Freeze(std::function<void()> onDone) {
    // The frost fades in once: a turn that starts after the fade has ended keeps it as it is, rather
    // than flashing it out and in again.
    if (!_twFade && !_frostStarted) {
        _frostStarted = true;
        ShowRenderer(srIce, true);
        SetIceAlpha(0);
        // With the defaults the fade takes 3 * 1 = 3 seconds while four turns take 4, so the frost
        // is complete at about the start of the last turn.
        Fade& fade = _twFade.Emplace(freezeRotateDuration * static_cast<float>(freezeRotateCount));
        fade.tw.OnLerp += [this, &fade](float a) {
            if (_twFade.IsCurrent(fade)) SetIceAlpha(a);
        };
        fade.tw.Start();
    }
    // Runs again for each turn. Only an activation that succeeded is counted, so OnTurnEnd knows
    // how many effects it has to stop.
    if (_particlePool && parentContent && !particleStartFreeze.empty() &&
        _particlePool->Activate(particleStartFreeze, parentContent->Position()))
        ++_startParticles;

    Turn& turn = _twFreeze.Emplace(freezeRotateDuration);
    // The callback travels from turn to turn: OnTurnEnd takes it out of the finished one and hands
    // it to the next Freeze.
    turn.onDone = std::move(onDone);
    turn.tw.OnLerp += [this, &turn](float t) {
        if (_twFreeze.IsCurrent(turn)) OnTurn(t);
    };
    turn.tw.Start();
}

void TikoFoodGameIceMachine::OnTurn(float t) {
    // One shake is short, so a new one starts whenever the slot is empty; this keeps the body
    // shaking for as long as the drum turns.
    if (!_twPulse) Vibrate();
    if (_sfx && !sfxFreezing.empty()) _sfx->PlaySoundIfNotPlaying(sfxFreezing);
    if (VELTO_CONFIGURED(parentContent)) parentContent->SetLocalRotation(360 * t);
}

void TikoFoodGameIceMachine::OnTurnEnd(std::function<void()> onDone) {
    ++_freezeCounter;
    // With freezeRotateCount 3 the counter reaches 1, 2 and 3 and each time starts another turn;
    // at 4 the freezing ends. The counter is not reset, so a later call to Freeze runs a single
    // turn.
    if (_freezeCounter <= freezeRotateCount) {
        Freeze(std::move(onDone));
        return;
    }
    // The fade is dropped before the alpha is set to 1 below, so the frost ends fully visible even
    // if the fade had not finished.
    _twFade.Clear();
    // The shake would otherwise go on tilting the body after it came to rest.
    _twPulse.Clear();
    if (VELTO_CONFIGURED(body)) body->SetLocalRotation(0);
    if (VELTO_CONFIGURED(parentContent)) parentContent->SetLocalRotation(0);
    SetIceAlpha(1);
    if (_particlePool)
        for (; _startParticles > 0; --_startParticles)
            if (!_particlePool->Stop(particleStartFreeze)) break;
    _startParticles = 0;
    if (_sfx) _sfx->PlaySound(sfxDone);
    if (_particlePool && !particleDone.empty()) _particlePool->Activate(particleDone, GetNode().Position());
    // Raised last, with the drum and the body at rest and the start effects stopped.
    if (onDone) onDone();
}

void TikoFoodGameIceMachine::Vibrate() {
    VELTO_REQUIRE(body);
    Velto::Tween::VTweenFactory::ShakeRotateOptions options;
    options.Duration = 0.05f;
    options.Rotation = 2;
    Vibration& v = _twPulse.Emplace(Velto::Tween::VTweenFactory::ShakeRotate(options));
    for (auto& step : v.seq.Steps())
        step.OnLerp += [this, &v](float degrees) {
            if (_twPulse.IsCurrent(v)) body->SetLocalRotation(degrees);
        };
}

void TikoFoodGameIceMachine::SetIceAlpha(float alpha) {
    if (VELTO_CONFIGURED(srIce)) srIce->color.a = alpha;
}

}  // namespace Tiko::Food
