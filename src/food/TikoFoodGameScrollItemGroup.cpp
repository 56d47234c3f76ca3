/*
 * Arranges a page's items in rows, relays touches to them and slides the page. Init collects the
 * items before Refresh hands them to CentredRows, which calls back into AlignRow for a row. SnapTo
 * only records a move, so UpdateGroup has to be called with the frame time for the page to get
 * there.
 */
#include "food/TikoFoodGameScrollItemGroup.h"

#include <algorithm>
#include <cstddef>

#include "core/SpriteExt.h"
#include "food/TikoFoodGameScrollItemBase.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "tween/TweenMath.h"
#include "ui/CentredRows.h"

namespace Tiko::Food {

namespace {

// An item without a renderer counts as zero-sized, so the layout still gives it a place.
Platform::Vec2 SizeOf(const TikoFoodGameScrollItemBase& item) {
    const Platform::SpriteRenderer* r = item.BoundRenderer();
    return r ? Velto::SpriteExt::Size(*r) : Platform::Vec2{0, 0};
}

}  // namespace

void TikoFoodGameScrollItemGroup::InitGroup(TikoFoodGameController& gc, int /*idx*/) {
    Init(&gc);
}

void TikoFoodGameScrollItemGroup::Init(TikoFoodGameController* gc) {
    _items = GetNode().GetComponentsInChildren<TikoFoodGameScrollItemBase>();
    if (gc)
        for (TikoFoodGameScrollItemBase* item : _items) item->InitItem(*gc);
    Refresh();
}

bool TikoFoodGameScrollItemGroup::OnPress(Platform::Vec2 worldPos) {
    for (TikoFoodGameScrollItemBase* item : _items)
        if (item->OnPress(worldPos)) return true;
    return false;
}

void TikoFoodGameScrollItemGroup::OnUnfocus(bool isDragged) {
    // By index: a tap may make the game rebuild the page.
    for (std::size_t i = 0; i < _items.size(); ++i) _items[i]->OnUnfocus(isDragged);
}

void TikoFoodGameScrollItemGroup::SnapTo(Platform::Vec2 to, float duration) {
    _moveFrom = GetNode().LocalPosition().XY();
    _moveTo = to;
    // The tween runs from 0 to 1 as a blend factor; since _moveFrom is read afresh, a snap begun
    // during another continues from where the page is.
    _twMove.emplace(0.0f, 1.0f, duration);
}

void TikoFoodGameScrollItemGroup::Reset() {
    _twMove.reset();
}

void TikoFoodGameScrollItemGroup::UpdateGroup(float dt) {
    if (!_twMove) return;
    _twMove->Run(dt);
    const Platform::Vec2 p = Velto::Tween::detail::LerpUnit(_moveFrom, _moveTo, _twMove->Lerp());
    GetNode().SetLocalPosition({p.x, p.y, 0});
    // Dropped only after the position was written, so the last step still places the page.
    if (!_twMove->IsPlaying()) _twMove.reset();
}

void TikoFoodGameScrollItemGroup::Refresh() {
    Tiko::CentredRows::LayOut(
        std::span<TikoFoodGameScrollItemBase* const>(_items), maxColumnCount, spacing, SizeOf,
        [this](std::span<TikoFoodGameScrollItemBase* const> row, float y) { AlignRow(row, y); });
}

void TikoFoodGameScrollItemGroup::AlignRow(std::span<TikoFoodGameScrollItemBase* const> items, float y) {
    Tiko::CentredRows::AlignRow(items, y, spacing, offset, SizeOf);
}

}  // namespace Tiko::Food
