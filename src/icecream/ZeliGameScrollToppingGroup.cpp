/*
 * Turns a drag on a scroll page into the pull of one topping. The focus event names the candidate,
 * a long enough move to the right makes it the dragged item, and the end of the focus drops it
 * whole or sheds the last pieces, depending on pourSpacing. A non-null dragged item is what marks
 * a pull in progress, and both the pouring and the cancelling depend on it.
 */
#include "icecream/ZeliGameScrollToppingGroup.h"

#include <cmath>

#include "core/Configured.h"
#include "core/MathExtensions.h"
#include "core/NodeExt.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliGameScrollToppingItem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::IceCream {

void ZeliGameScrollToppingGroup::InitGroup(Tiko::TikoHudScrollSnap* controller, int idx) {
    _onFocus = OnItemFocused += [this](Tiko::TikoHudScrollItemBase& item) {
        // An item of any other type casts to null, so it can't be pulled out.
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
    // Measured from where the drag began, not from the last step: a drag begun at x 2 becomes a
    // pull once the finger is past x 3.
    if (!_draggedItem && _focusItem && worldPos.x - _initDragPos.x > kPullDistance) {
        _draggedItem = _focusItem;
        _lastFinger = worldPos;
        _travelled = 0;
        if (srDraggedItem) {
            srDraggedItem->sprite = _draggedItem->srThumb ? _draggedItem->srThumb->sprite : nullptr;
            Velto::TransformExt::SetScale(srDraggedItem->GetNode(), dragScale);
            srDraggedItem->GetNode().SetLocalRotation(pourSpacing > 0 ? pourTilt : 0);
            srDraggedItem->GetNode().SetActive(true);
        }
    }
    if (!_draggedItem) return true;
    const Platform::Vec2 jarAt = pourSpacing > 0 ? worldPos + pourHold : worldPos;
    if (srDraggedItem) Velto::TransformExt::SetPos(srDraggedItem->GetNode(), jarAt);
    if (pourSpacing > 0) {
        // Pieces fall all along the way the jar went, however far it went in one step.
        const Platform::Vec2 step = worldPos - _lastFinger;
        const float length = std::sqrt(step.x * step.x + step.y * step.y);
        // The distance into this step at which the next piece is due. With spacing 0.5, 0.3
        // already travelled and a step of 1.0, pieces fall at 0.2 and 0.7, and 0.3 is carried
        // over. A step of zero length never enters the loop, so nothing is divided by zero.
        float along = pourSpacing - _travelled;
        for (; along <= length; along += pourSpacing) Pour(_lastFinger + step * (along / length));
        _travelled = length - (along - pourSpacing);
        _lastFinger = worldPos;
    }
    return false;
}

void ZeliGameScrollToppingGroup::Pour(Platform::Vec2 finger) {
    if (!_gc || !_draggedItem) return;
    const Platform::Vec2 mouth = finger + pourMouth;
    const Platform::Vec2 land{mouth.x + Velto::FloatExt::Random(-pourScatter.x, pourScatter.x),
                              mouth.y - Velto::FloatExt::Random(0, pourScatter.y)};
    _gc->PourTopping(_draggedItem->id, land, mouth);
}

void ZeliGameScrollToppingGroup::OnUnfocus(bool isDragged) {
    TikoHudScrollGroup::OnUnfocus(isDragged);
    ZeliGameScrollToppingItem* dropped = _draggedItem;
    // Must come before the dragged item is cleared, because Pour does nothing without one.
    if (dropped && pourSpacing > 0 && srDraggedItem)
        for (int i = 0; i < pourOnRelease; ++i) Pour(_lastFinger);
    _focusItem = nullptr;
    _draggedItem = nullptr;
    // Called before HideDragged, while the renderer still has the topping's picture and place.
    if (dropped && pourSpacing <= 0 && _gc && srDraggedItem) _gc->SelectTopping(dropped->id, *srDraggedItem);
    HideDragged();
}

void ZeliGameScrollToppingGroup::CancelPull() {
    if (!_draggedItem) return;
    _focusItem = nullptr;
    _draggedItem = nullptr;
    HideDragged();
}

void ZeliGameScrollToppingGroup::HideDragged() {
    VELTO_REQUIRE(srDraggedItem);
    srDraggedItem->sprite = nullptr;
    srDraggedItem->GetNode().SetLocalRotation(0);
    srDraggedItem->GetNode().SetActive(false);
}

}  // namespace Tiko::IceCream
