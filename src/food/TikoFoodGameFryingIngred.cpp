/*
 * Flies a solid ingredient to the pan with the base's curved move and settles it there through
 * ForceDone, which also serves as the shortcut without a flight.
 */
#include "food/TikoFoodGameFryingIngred.h"

#include <utility>

#include "food/TikoFoodGameFryingPan.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

void TikoFoodGameFryingIngred::MoveToPan(TikoFoodGameFryingPan& pan, std::function<void()> onDone) {
    IsPouring.Next(true);
    SetDisabled(true);
    Move(pan.GetNode().Position().XY(), MoveData(0.5f, [this, onDone = std::move(onDone)] {
             // Comes before onDone, since the pan counts IsInPan when told of a landing.
             ForceDone();
             if (onDone) onDone();
         }));
}

void TikoFoodGameFryingIngred::ForceDone() {
    if (_renderer) {
        _renderer->sortingOrder = _initSortingOrder;
        if (sprReady) _renderer->sprite = sprReady;
    }
    SetDisabled(true);
    // Set before IsPouring drops, so the ingredient never looks as if it were still on the tray.
    IsInPan.Next(true);
    IsPouring.Next(false);
}

}  // namespace Tiko::Food
