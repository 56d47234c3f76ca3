/*
 * Turns a tap on a flavour into a choice at the controller and keeps the item's own flag in step
 * with the controller's list, which blocks a second tap on a flavour in use.
 */
#include "icecream/ZeliGameCreamIngredScrollItem.h"

#include <algorithm>

#include "icecream/ZeliGameController.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::IceCream {

void ZeliGameCreamIngredScrollItem::InitItem(Tiko::Food::TikoFoodGameController& gc) {
    TikoFoodGameScrollItemBase::InitItem(gc);
    _gc = gc.As<ZeliGameController>();
    if (!_gc) return;
    _onSelect = _gc->OnSelectCreamIngred += [this](const std::string&) { OnSelectCreamIngred(); };
    _onSlots = _gc->CurSelectedCreamIngred.Subscribe([this](int slots) {
        if (slots > 1 && _isSelected) TakeUsedMark();
    });
}

void ZeliGameCreamIngredScrollItem::OnTap() {
    if (_isSelected || !_gc) return;
    _isSelected = true;
    _gc->SelectCreamIngred(id, srThumb ? srThumb->sprite : nullptr);
}

// The list decides, not the event's id: with two slots the event may name the other flavour while
// this one is still chosen.
void ZeliGameCreamIngredScrollItem::OnSelectCreamIngred() {
    const auto& chosen = _gc->SelectedCreamIngreds;
    const bool stillChosen =
        std::any_of(chosen.begin(), chosen.end(), [this](const auto& m) { return m.Id == id; });
    if (!stillChosen) _isSelected = false;
}

void ZeliGameCreamIngredScrollItem::TakeUsedMark() {
    Platform::SpriteRenderer* mark = _gc->srX;
    if (!mark) return;
    Platform::Node& node = mark->GetNode();
    node.SetActive(true);
    const Platform::Vec3 here = GetNode().Position();
    // The mark keeps its own depth, and as a child of the item it then scrolls along with it.
    node.SetPosition({here.x, here.y, node.Position().z});
    node.SetParent(&GetNode(), true);
}

}  // namespace Tiko::IceCream
