/*
 * Lifts an ingredient's picture while it is dragged, and keeps its resting sorting order for
 * subclasses to restore on the way into the pan.
 */
#include "food/TikoFoodGameFryingIngredBase.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

void TikoFoodGameFryingIngredBase::InitGameElement(TikoFoodGameController& gc) {
    TikoFoodGameDraggable::InitGameElement(gc);
    _renderer = GetComponent<Platform::SpriteRenderer>();
    if (_renderer) _initSortingOrder = _renderer->sortingOrder;
    // Needs the lookup above, whose renderer is the fallback.
    if (!RendererInPan) RendererInPan = _renderer;
    _onStartDrag = OnStartDrag += [this] {
        if (_renderer) _renderer->sortingOrder = kDraggedSortingOrder;
    };
}

}  // namespace Tiko::Food
