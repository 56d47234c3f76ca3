/*
 * Runs the stirring of a mix as timed steps. Stir creates the step's timer, UpdateGameElement
 * advances it while IsStirring is true, and its progress turns the node and calls OnStir.
 * StirStart only swaps the material; it neither sets IsStirring nor starts a step.
 */
#include "food/TikoFoodGameStirableBase.h"

#include "audio/VSfxManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

void TikoFoodGameStirableBase::InitGameElement(TikoFoodGameController& gc) {
    TikoFoodGameElementBase::InitGameElement(gc);
    _renderer = GetComponent<Platform::SpriteRenderer>();
    GetNode().SetActive(false);
    if (_renderer) _initMat = _renderer->material;
    _onDone = IsDone.Subscribe([this](bool done) {
        if (done && _sfx) _sfx->PlaySound(sfxDone);
    });
}

void TikoFoodGameStirableBase::UpdateGameElement(float dt) {
    TikoFoodGameElementBase::UpdateGameElement(dt);
    if (!IsStirring.Value() || !_timer) return;
    // Stored before the timer runs, because the Progress handler ignores its own argument and
    // turns the mix by this frame time.
    _stepDt = dt;
    _timer->UpdateTimer(dt);
}

void TikoFoodGameStirableBase::StirStart() {
    if (CanStir() && materialStir && _renderer) _renderer->material = *materialStir;
}

void TikoFoodGameStirableBase::StirStop() {
    IsStirring.Next(false);
    // Dropping the timer drops its progress: stopped 0.9 s into a 1 s step, the mix needs a full
    // second again.
    _timer.reset();
    if (_renderer) _renderer->material = _initMat;
}

void TikoFoodGameStirableBase::ForceDone() {
    if (!IsDone.Value()) IsDone.Next(true);
}

void TikoFoodGameStirableBase::Stir() {
    if (_sfx) _sfx->PlaySound(sfxStir);
    _timer = std::make_unique<Velto::Chrono::ObservableTimer>(durationStir);
    Velto::Chrono::ObservableTimer& timer = *_timer;
    timer.Progress += [this](float) {
        // At 90 degrees per second, a frame of 0.1 s turns the mix by 9 degrees.
        GetNode().SetLocalRotation(GetNode().LocalRotation() + _stepDt * deltaRotationStir);
        OnStir(_stepDt);
    };
    timer.OnDone += [this, &timer] {
        // The next step may replace this timer from here; it is not touched afterwards.
        if (_timer.get() == &timer && !IsDone.Value()) OnTimerDone();
    };
}

}  // namespace Tiko::Food
