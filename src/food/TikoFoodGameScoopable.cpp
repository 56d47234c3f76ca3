#include "food/TikoFoodGameScoopable.h"

#include <algorithm>

#include "core/Assert.h"
#include "core/Configured.h"
#include "food/TikoFoodGameController.h"
#include "food/TikoFoodSystem.h"
#include "platform/io/PathJoin.h"
#include "platform/io/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

void TikoFoodGameScoopable::InitGameElement(TikoFoodGameController& gc) {
    TikoFoodGameElementBase::InitGameElement(gc);
    TikoFoodSystem* system = gc.System();
    std::shared_ptr<const Platform::Sprite> sprite;
    if (system && system->SelectedFood) {
        sprite = Platform::Resources::LoadSprite(Platform::JoinPath({resourcePrefix, *system->SelectedFood}));
    }
    Velto::Assert::Present(sprite, &GetNode(), "the pot has no sauce picture for the selected food");
    VELTO_REQUIRE(srBaseSauce);
    if (sprite) srBaseSauce->sprite = std::move(sprite);
    srBaseSauce->GetNode().SetActive(false);
}

bool TikoFoodGameScoopable::Scoop() {
    if (IsDone.Value()) return false;
    if (VELTO_CONFIGURED(srBaseSauce)) srBaseSauce->GetNode().SetActive(true);
    ++_curStep;
    if (srTarget) {
        Platform::Node& surface = srTarget->GetNode();
        const Platform::Vec3 s = surface.LocalScale();
        // Kept at zero at the bottom, so a pot with many scoops never turns its surface inside out.
        surface.SetLocalScale({std::max(0.0f, s.x - 0.1f), std::max(0.0f, s.y - 0.1f), s.z});
        srTarget->color.a = std::max(0.0f, srTarget->color.a - 0.05f);
    }
    // At least, not equal: a pot configured with no scoops is used up by its first one.
    if (_curStep >= maxSteps) IsDone.Next(true);
    return true;
}

void TikoFoodGameScoopable::ForceDone() {
    if (IsDone.Value()) return;
    _curStep = maxSteps - 1;
    Scoop();
}

}  // namespace Tiko::Food
