/*
 * Switches the hob, fades its lamp and reports heat after a delay. ToggleSwitch and SwitchOn both
 * go through Switch, which sets IsOn, starts the fade and either starts the heating timer or
 * cancels it. UpdateGameElement advances that timer, whose end puts the heat particle on the pan
 * and sets IsHeated.
 */
#include "food/TikoFoodGameStove.h"

#include "audio/VSfxManager.h"
#include "core/Configured.h"
#include "input/VParticleObject.h"
#include "input/VParticlePool.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "tween/Timing.h"

namespace Tiko::Food {

namespace {

// Length of the lamp's fade, the same in both directions.
constexpr float kLampFade = 0.5f;

}  // namespace

TikoFoodGameStove& TikoFoodGameStove::SetDisabled(bool flag) {
    Disabled = flag;
    return *this;
}

void TikoFoodGameStove::InitGameElement(TikoFoodGameController& gc) {
    TikoFoodGameElementBase::InitGameElement(gc);
    _onMoving = OnMoving += [this] {
        if (_particleHeat && srPan) _particleHeat->SetPosition(srPan->GetNode().Position());
    };
}

void TikoFoodGameStove::UpdateGameElement(float dt) {
    TikoFoodGameElementBase::UpdateGameElement(dt);
    if (_timerDelay) _timerDelay->UpdateTimer(dt);
}

TikoFoodGameStove& TikoFoodGameStove::Switch(bool flag) {
    // Asking for the state the stove already has changes nothing, so a repeated SwitchOn does not
    // restart the heating.
    if (Disabled || IsOn.Value() == flag) return *this;
    if (_sfx) _sfx->PlaySound(sfxSwitch);
    if (flag && _particlePool && srSwitch)
        _particlePool->Activate(particleSwitch, srSwitch->GetNode().Position());
    if (srSwitch) {
        const auto& sprite = flag ? sprSwitchOn : sprSwitchOff;
        if (sprite) srSwitch->sprite = sprite;
    }
    IsOn.Next(flag);
    Lerp(flag ? 0.0f : 1.0f, flag ? 1.0f : 0.0f, Velto::Tween::Timing(kLampFade), [this](float a) {
        if (VELTO_CONFIGURED(srLedOn)) srLedOn->color.a = a;
    });
    if (flag) {
        _timerDelay.emplace(durationHeat);
        _onHeated = _timerDelay->OnDone += [this] {
            // Lets go of a particle still held, since the pointer to it is about to be
            // overwritten.
            ReleaseHeat();
            if (_particlePool && srPan)
                _particleHeat = _particlePool->Activate(particleHeat, srPan->GetNode().Position());
            IsHeated.Next(true);
        };
    } else {
        // The subscription is dropped before the timer whose event it hangs on. Switched off at
        // 0.6 s of a 1 s delay, the stove does not report heat, and the next switch-on waits the
        // full second.
        _onHeated.Reset();
        _timerDelay.reset();
        IsHeated.Next(false);
        ReleaseHeat();
    }
    return *this;
}

void TikoFoodGameStove::ReleaseHeat() {
    if (!_particleHeat) return;
    _particleHeat->Release();
    // Cleared so that the OnMoving handler does not move a particle that has been given back.
    _particleHeat = nullptr;
}

}  // namespace Tiko::Food
