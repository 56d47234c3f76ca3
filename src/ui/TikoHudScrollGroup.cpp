#include "ui/TikoHudScrollGroup.h"

#include <algorithm>
#include <cstddef>

#include "core/NodeExt.h"
#include "core/SpriteExt.h"
#include "platform/Node.h"
#include "platform/SpriteRenderer.h"
#include "tween/TweenMath.h"
#include "ui/TikoHudScrollItemBase.h"

namespace Tiko {

namespace {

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
    for (std::size_t i = 0; i < _items.size(); ++i) _items[i]->OnUnfocus(isDragged);
}

void TikoHudScrollGroup::InitGroup(TikoHudScrollSnap* controller, int /*idx*/) {
    Init(controller);
}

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
    if (!_twMove->IsPlaying()) _twMove.reset();
}

void TikoHudScrollGroup::Init(TikoHudScrollSnap* controller) {
    _items = GetNode().GetComponentsInChildren<TikoHudScrollItemBase>();
    if (controller)
        for (TikoHudScrollItemBase* item : _items) {
            item->InitItem(controller);
            OnItemInit(*item);
        }
    Refresh();
}

void TikoHudScrollGroup::Refresh() {
    if (_items.empty()) return;
    const std::span<TikoHudScrollItemBase* const> all(_items);
    if (maxColumnCount <= 0) {
        AlignRow(all, 0);
        return;
    }
    const std::size_t columns = static_cast<std::size_t>(maxColumnCount);
    const std::size_t rows = (_items.size() + columns - 1) / columns;
    const float rowStep = SizeOf(*_items.front()).y + spacing;
    for (std::size_t r = 0; r < rows; ++r) {
        const std::size_t first = r * columns;
        const std::size_t count = std::min(columns, _items.size() - first);
        const float y = static_cast<float>(rows - 1) * rowStep / 2 - static_cast<float>(r) * rowStep;
        AlignRow(all.subspan(first, count), y);
    }
}

void TikoHudScrollGroup::AlignRow(std::span<TikoHudScrollItemBase* const> items, float y) {
    if (items.empty()) return;
    const float w = SizeOf(*items.front()).x;
    const float m = static_cast<float>(items.size());
    const float x0 = w / 2 - (m * w + (m - 1) * spacing) / 2;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const float x = x0 + static_cast<float>(k) * (w + spacing) + offset.x;
        items[k]->GetNode().SetLocalPosition({x, y + offset.y, 0});
    }
}

}  // namespace Tiko
