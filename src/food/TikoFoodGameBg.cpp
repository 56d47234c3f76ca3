/*
 * Swaps the background's sprite for the selected food's picture during the second initialisation
 * pass and switches its node on or off.
 */
#include "food/TikoFoodGameBg.h"

#include "food/TikoFoodGameController.h"
#include "food/TikoFoodSystem.h"
#include "platform/io/PathJoin.h"
#include "platform/io/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

// The selection must be made before this pass; a later one leaves the picture alone.
void TikoFoodGameBg::InitGameElement(TikoFoodGameController& gc) {
    TikoFoodSystem* system = gc.System();
    if (!sr || !system || !system->SelectedFood) return;
    if (auto sprite =
            Platform::Resources::LoadSprite(Platform::JoinPath({resourcePrefix, *system->SelectedFood})))
        sr->sprite = std::move(sprite);
}

void TikoFoodGameBg::Show(bool flag) {
    GetNode().SetActive(flag);
}

}  // namespace Tiko::Food
