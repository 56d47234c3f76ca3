#include "ui/TikoHudCarousel.h"

#include <cmath>
#include <cstddef>

#include "core/ISceneStarter.h"
#include "core/MathExtensions.h"
#include "core/SpriteExt.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "ui/TikoHudCarouselItemBase.h"

namespace Tiko {

namespace {

// A finger that moved less than this in x between press and release tapped.
constexpr float kTapSlop = 0.1f;

bool Contains(const TikoHudCarouselItemBase& item, Platform::Vec2 point) {
    return item.boundRenderer && Velto::SpriteExt::Contains(*item.boundRenderer, point);
}

}  // namespace

bool TikoHudCarousel::IsSnapping() const {
    for (int idx : _curActiveIdxs)
        if (_items[static_cast<std::size_t>(idx)]->IsSnapping()) return true;
    return false;
}

void TikoHudCarousel::InitCarousel(Velto::ISceneStarter& sceneStarter, const Platform::Camera* renderCamera) {
    _sceneStarter = &sceneStarter;
    _engine = sceneStarter.Engine();
    _camera = renderCamera;
    _items = GetNode().GetComponentsInChildren<TikoHudCarouselItemBase>(true);
    _curActiveIdxs.reserve(3);
    for (TikoHudCarouselItemBase* item : _items) {
        item->InitItem(*this);
        OnInitItem(*item);
    }
    const int last = static_cast<int>(_items.size()) - 1;
    _firstIndex = last < 0 ? 0 : Velto::MathExtensions::Clamp(initIndex, 0, last);
    Refresh(0, 0);
}

void TikoHudCarousel::UpdateCarousel(float dt) {
    for (std::size_t i = 0; i < _items.size(); ++i) _items[i]->UpdateItem(dt);
}

int TikoHudCarousel::Wrap(int idx) const {
    const int n = static_cast<int>(_items.size());
    return ((idx % n) + n) % n;
}

void TikoHudCarousel::Refresh(float duration, int direction) {
    HideAll();
    _curActiveIdxs.clear();
    const int n = static_cast<int>(_items.size());
    if (n == 0) return;
    const int prev = Wrap(_firstIndex - 1);
    const int next = Wrap(_firstIndex + 1);
    // With one item it has no neighbours; with two, the other one is both, and goes to the side it
    // comes in from. Showing it twice would leave it in the wrong slot.
    const bool hasPrev = n > 2 || (n == 2 && direction < 0);
    const bool hasNext = n > 2 || (n == 2 && direction >= 0);
    TikoHudCarouselItemBase& current = *_items[static_cast<std::size_t>(_firstIndex)];
    TikoHudCarouselItemBase& prevItem = *_items[static_cast<std::size_t>(prev)];
    TikoHudCarouselItemBase& nextItem = *_items[static_cast<std::size_t>(next)];
    if (direction > 0 && hasNext) nextItem.SetPosition(current.Position() + Platform::Vec2{spacing, 0});
    if (direction < 0 && hasPrev) prevItem.SetPosition(current.Position() - Platform::Vec2{spacing, 0});

    if (hasPrev) _curActiveIdxs.push_back(prev);
    _curActiveIdxs.push_back(_firstIndex);
    if (hasNext) _curActiveIdxs.push_back(next);
    for (int idx : _curActiveIdxs) {
        TikoHudCarouselItemBase& item = *_items[static_cast<std::size_t>(idx)];
        item.GetNode().SetActive(true);
        const float slot = idx == _firstIndex ? 0 : (idx == prev && hasPrev ? -spacing : spacing);
        item.SnapTo(slot, duration);
    }
}

void TikoHudCarousel::HideAll() {
    for (TikoHudCarouselItemBase* item : _items) item->GetNode().SetActive(false);
}

Platform::Vec2 TikoHudCarousel::WorldPoint(Platform::Vec2 screen) const {
    return _camera->ScreenToWorldPoint({screen.x, screen.y, 0}).XY();
}

void TikoHudCarousel::OnPointerDown(const Platform::PointerEvent& e) {
    if (Ignores() || !_touch.Take(e)) return;
    _hasFocus = false;
    const Platform::Vec2 point = WorldPoint(e.position);
    _initDragPos = point;
    for (int idx : _curActiveIdxs) {
        TikoHudCarouselItemBase& item = *_items[static_cast<std::size_t>(idx)];
        item.OnFocus(Contains(item, point));
    }
}

void TikoHudCarousel::OnBeginDrag(const Platform::PointerEvent& e) {
    if (Ignores() || !_touch.Owns(e)) return;
    _hasFocus = true;
    _initDragPos = _prevDragPos = WorldPoint(e.position);
    OnDragStart(e);
}

void TikoHudCarousel::OnDrag(const Platform::PointerEvent& e) {
    if (Ignores() || !_touch.Owns(e) || !_hasFocus) return;
    const Platform::Vec2 point = WorldPoint(e.position);
    const float dx = point.x - _prevDragPos.x;
    for (int idx : _curActiveIdxs) _items[static_cast<std::size_t>(idx)]->OnDrag(dx);
    _prevDragPos = point;
    OnDragging(point);
}

void TikoHudCarousel::OnPointerUp(const Platform::PointerEvent& e) {
    if (!_touch.Owns(e)) return;
    const bool dragging = _hasFocus;
    if (!dragging) _touch.Release();
    if (Ignores()) return;
    const Platform::Vec2 point = WorldPoint(e.position);
    // Measured from the press, not from where a drag began: the drag threshold would hide part of
    // the movement.
    if (std::abs(point.x - WorldPoint(e.pressPosition).x) >= kTapSlop) return;
    // By index: a tap may make the game refresh the carousel.
    for (std::size_t i = 0; i < _curActiveIdxs.size(); ++i) {
        TikoHudCarouselItemBase& item = *_items[static_cast<std::size_t>(_curActiveIdxs[i])];
        if (!item.IsSnapping() && Contains(item, point)) {
            item.OnTap();
            return;
        }
    }
}

void TikoHudCarousel::OnEndDrag(const Platform::PointerEvent& e) {
    if (!_touch.Owns(e)) return;
    _touch.Release();
    // Only the end of a drag this carousel followed: one that began while it was disabled or sliding
    // was not, and measuring it from an older start would turn to another item by itself.
    const bool hadFocus = _hasFocus;
    _hasFocus = false;
    if (Ignores() || !hadFocus) return;
    const float d = WorldPoint(e.position).x - _initDragPos.x;
    if (std::abs(d) > minDeltaToSnap) {
        const int sign = d > 0 ? 1 : -1;
        _firstIndex = Wrap(_firstIndex - sign);
        Refresh(durationSnap, -sign);
    } else {
        Refresh(durationSnap, 0);
    }
    OnDragEnd(e);
}

}  // namespace Tiko
