/*
 * Tells a rightward pull of a topping from an ordinary scroll. The focus event records the pressed
 * item, a long enough drag latches it as the dragged one, and unfocus hands its id and picture to
 * the game controller.
 */
#include "icecream/ZeliGameScrollToppingGroup.h"

#include "core/NodeExt.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliGameScrollToppingItem.h"
#include "platform/Node.h"
#include "platform/SpriteRenderer.h"

namespace Tiko::IceCream {

void ZeliGameScrollToppingGroup::InitGroup(Tiko::TikoHudScrollSnap* controller, int idx) {
    _onFocus = OnItemFocused += [this](Tiko::TikoHudScrollItemBase& item) {
        // An item of another type casts to null, so no pull can start from it.
        _focusItem = dynamic_cast<ZeliGameScrollToppingItem*>(&item);
    };
    TikoHudScrollGroup::InitGroup(controller, idx);
}

void ZeliGameScrollToppingGroup::InitGameElement(Tiko::Food::TikoFoodGameController& gc) {
    _gc = gc.As<ZeliGameController>(false);
}

void ZeliGameScrollToppingGroup::OnBeginDrag(Platform::Vec2 worldPos) {
    _initDragPos = worldPos;
}

bool ZeliGameScrollToppingGroup::OnDragging(Platform::Vec2 worldPos) {
    // Only x counts: a drag begun at x = 2 pulls once x exceeds 3, and moving back left afterwards
    // does not undo it.
    if (!_draggedItem && _focusItem && worldPos.x - _initDragPos.x > kPullDistance) {
        _draggedItem = _focusItem;
        if (srDraggedItem) {
            srDraggedItem->sprite = _draggedItem->srThumb ? _draggedItem->srThumb->sprite : nullptr;
            Velto::TransformExt::SetScale(srDraggedItem->GetNode(), dragScale);
            srDraggedItem->GetNode().SetActive(true);
        }
    }
    if (!_draggedItem) return true;
    if (srDraggedItem) Velto::TransformExt::SetPos(srDraggedItem->GetNode(), worldPos.x, worldPos.y);
    return false;
}

void ZeliGameScrollToppingGroup::OnUnfocus(bool isDragged) {
    TikoHudScrollGroup::OnUnfocus(isDragged);
    ZeliGameScrollToppingItem* dropped = _draggedItem;
    _focusItem = nullptr;
    _draggedItem = nullptr;
    // Runs before the renderer is cleared below, so SelectTopping still receives the picture where
    // it was dropped.
    if (dropped && _gc && srDraggedItem) _gc->SelectTopping(dropped->id, *srDraggedItem);
    if (srDraggedItem) {
        srDraggedItem->sprite = nullptr;
        srDraggedItem->GetNode().SetActive(false);
    }
}

}  // namespace Tiko::IceCream
