#include "food/TikoFoodGameScrollItemGroup.h"

#include <algorithm>
#include <cstddef>

#include "core/SpriteExt.h"
#include "food/TikoFoodGameScrollItemBase.h"
#include "platform/Node.h"
#include "platform/SpriteRenderer.h"
#include "tween/TweenMath.h"

namespace Tiko::Food {

namespace {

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
    if (!_twMove->IsPlaying()) _twMove.reset();
}

void TikoFoodGameScrollItemGroup::Refresh() {
    if (_items.empty()) return;
    const std::span<TikoFoodGameScrollItemBase* const> all(_items);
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

void TikoFoodGameScrollItemGroup::AlignRow(std::span<TikoFoodGameScrollItemBase* const> items, float y) {
    if (items.empty()) return;
    const float w = SizeOf(*items.front()).x;
    const float m = static_cast<float>(items.size());
    const float x0 = w / 2 - (m * w + (m - 1) * spacing) / 2;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const float x = x0 + static_cast<float>(k) * (w + spacing) + offset.x;
        items[k]->GetNode().SetLocalPosition({x, y + offset.y, 0});
    }
}

}  // namespace Tiko::Food
