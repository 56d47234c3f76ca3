/*
 * Lays out one page's items, offers them presses and slides the page when the strip snaps. Init
 * collects the items and ends in Refresh, which gives them to CentredRows with SizeOf as the
 * measure and gets each row back through AlignRow. SnapTo only sets up a slide; UpdateGroup moves
 * the node until the slide ends.
 */
#include "ui/TikoHudScrollGroup.h"

#include <algorithm>
#include <cstddef>

#include "core/NodeExt.h"
#include "core/SpriteExt.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "tween/TweenMath.h"
#include "ui/CentredRows.h"
#include "ui/TikoHudScrollItemBase.h"

namespace Tiko {

namespace {

// An item without a renderer is measured as zero instead of being dereferenced.
Platform::Vec2 SizeOf(const TikoHudScrollItemBase& item) {
    const Platform::SpriteRenderer* r = item.BoundRenderer();
    return r ? Velto::SpriteExt::Size(*r) : Platform::Vec2{0, 0};
}

}  // namespace

void TikoHudScrollGroup::OnBeginDrag(Platform::Vec2 /*worldPos*/) {}

bool TikoHudScrollGroup::OnDragging(Platform::Vec2 /*worldPos*/) {
    return true;
}

void TikoHudScrollGroup::OnUnfocus(bool isDragged) {
    // Walks by index and rereads the size, since a tap may lead to Init replacing _items, which
    // would invalidate iterators.
    for (std::size_t i = 0; i < _items.size(); ++i) _items[i]->OnUnfocus(isDragged);
}

void TikoHudScrollGroup::InitGroup(TikoHudScrollSnap* controller, int /*idx*/) {
    Init(controller);
}

// The first item to accept ends the search, so of two overlapping items the earlier one gets the
// press.
bool TikoHudScrollGroup::OnPress(Platform::Vec2 worldPos) {
    for (TikoHudScrollItemBase* item : _items)
        if (item->OnPress(worldPos)) {
            OnItemFocused(*item);
            return true;
        }
    return false;
}

void TikoHudScrollGroup::Reset() {
    _twMove.reset();
}

void TikoHudScrollGroup::SnapTo(Platform::Vec2 to, float duration, TikoHudScrollSnap::Direction direction) {
    // Starts from where the page is now, so a snap after a drag does not jump. A page at (1.5, 2)
    // snapping horizontally to x 0 ends at (0, 2).
    _moveFrom = GetNode().LocalPosition().XY();
    _moveTo = direction == TikoHudScrollSnap::Direction::Horizontal ? Platform::Vec2{to.x, _moveFrom.y}
                                                                    : Platform::Vec2{_moveFrom.x, to.y};
    _twMove.emplace(0.0f, 1.0f, duration);
}

void TikoHudScrollGroup::UpdateGroup(float dt) {
    if (!_twMove) return;
    _twMove->Run(dt);
    const Platform::Vec2 p = Velto::Tween::detail::LerpUnit(_moveFrom, _moveTo, _twMove->Lerp());
    Velto::TransformExt::SetLocalPos(GetNode(), p.x, p.y);
    // Checked after the position is written, so the last step still counts.
    if (!_twMove->IsPlaying()) _twMove.reset();
}

void TikoHudScrollGroup::Init(TikoHudScrollSnap* controller) {
    _items = GetNode().GetComponentsInChildren<TikoHudScrollItemBase>();
    // Without a controller the items are neither initialised nor announced, only laid out.
    if (controller)
        for (TikoHudScrollItemBase* item : _items) {
            item->InitItem(controller);
            OnItemInit(*item);
        }
    Refresh();
}

void TikoHudScrollGroup::Refresh() {
    Tiko::CentredRows::LayOut(
        std::span<TikoHudScrollItemBase* const>(_items), maxColumnCount, spacing, SizeOf,
        [this](std::span<TikoHudScrollItemBase* const> row, float y) { AlignRow(row, y); });
}

void TikoHudScrollGroup::AlignRow(std::span<TikoHudScrollItemBase* const> items, float y) {
    Tiko::CentredRows::AlignRow(items, y, spacing, offset, SizeOf);
}

}  // namespace Tiko
