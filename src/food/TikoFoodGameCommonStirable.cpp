/*
 * Steps a mix through its pictures: a permitted stir starts a step, and each finished step shows
 * the next picture and starts another until the last one completes the mix.
 */
#include "food/TikoFoodGameCommonStirable.h"

#include <algorithm>

#include "input/VParticlePool.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

void TikoFoodGameCommonStirable::ShowStep(int step) {
    if (_renderer && step >= 0 && step < static_cast<int>(spriteSteps.size()))
        _renderer->sprite = spriteSteps[static_cast<std::size_t>(step)];
}

void TikoFoodGameCommonStirable::StirStart() {
    TikoFoodGameStirableBase::StirStart();
    if (!CanStir()) return;
    if (!GetNode().ActiveSelf()) {
        GetNode().SetActive(true);
        ShowStep(_curStep);
    }
    IsStirring.Next(true);
    Stir();
}

void TikoFoodGameCommonStirable::OnTimerDone() {
    ++_curStep;
    ShowStep(_curStep);
    // With three pictures, the first finished step shows index 1 and stirs on, the second shows
    // index 2 and completes.
    if (_curStep < static_cast<int>(spriteSteps.size()) - 1) {
        if (_particlePool) _particlePool->Activate(particleStep, GetNode().Position());
        Stir();
        return;
    }
    _timer.reset();
    IsDone.Next(true);
}

void TikoFoodGameCommonStirable::ForceDone() {
    TikoFoodGameStirableBase::ForceDone();
    // Zero is the floor for an empty list; ShowStep then finds no picture and changes nothing.
    _curStep = std::max(0, static_cast<int>(spriteSteps.size()) - 1);
    ShowStep(_curStep);
    GetNode().SetActive(true);
    if (_renderer) _renderer->color.a = 1;
}

}  // namespace Tiko::Food
