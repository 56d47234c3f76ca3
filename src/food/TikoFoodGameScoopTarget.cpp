#include "food/TikoFoodGameScoopTarget.h"

#include "core/Assert.h"
#include "food/TikoFoodGameController.h"
#include "food/TikoFoodSystem.h"
#include "input/VParticlePool.h"
#include "platform/io/PathJoin.h"
#include "platform/io/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

void TikoFoodGameScoopTarget::InitGameElement(TikoFoodGameController& gc) {
    TikoFoodGameElementBase::InitGameElement(gc);
    _spriteSteps.clear();
    TikoFoodSystem* system = gc.System();
    if (!system || !system->SelectedFood) return;
    const std::string folder = Platform::JoinPath({resourcePrefix, *system->SelectedFood});
    for (int i = 1; i <= stepCount; ++i) {
        // Built in two steps: GCC 12 at -O3 warns falsely (restrict) on "_" + std::to_string(i).
        std::string step = "_";
        step += std::to_string(i);
        auto sprite = Platform::Resources::LoadSprite(Platform::JoinPath({folder, step}));
        Velto::Assert::Present(sprite, &GetNode(), "the dish misses a filling picture");
        // Kept even when missing, so every pour still finds its own step.
        _spriteSteps.push_back(std::move(sprite));
    }
}

bool TikoFoodGameScoopTarget::Pour() {
    if (IsDone.Value()) return false;
    if (_particlePool && !particlePour.empty()) _particlePool->Activate(particlePour, GetNode().Position());
    ++_curStep;
    // A missing picture (or none loaded for want of a selected food) leaves the filling as it was.
    if (sr && _curStep >= 0 && _curStep < static_cast<int>(_spriteSteps.size()) &&
        _spriteSteps[static_cast<std::size_t>(_curStep)])
        sr->sprite = _spriteSteps[static_cast<std::size_t>(_curStep)];
    if (_curStep >= stepCount - 1) IsDone.Next(true);
    return !IsDone.Value();
}

void TikoFoodGameScoopTarget::ForceDone() {
    if (IsDone.Value()) return;
    _curStep = stepCount - 2;
    Pour();
}

}  // namespace Tiko::Food
