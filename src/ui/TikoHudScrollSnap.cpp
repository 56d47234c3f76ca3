#include "ui/TikoHudScrollSnap.h"

#include <cstddef>

#include "core/Configured.h"
#include "core/NodeExt.h"
#include "core/SpriteExt.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "ui/TikoHudScrollGroup.h"

namespace Tiko {

namespace {

constexpr float kSnapDuration = 0.3f;

}  // namespace

// A pure virtual destructor still needs a body, because the destructors of derived strips call it.
TikoHudScrollSnap::~TikoHudScrollSnap() = default;

void TikoHudScrollSnap::InitScrollSnap(Velto::VEngine* /*engine*/, const Platform::Camera* renderCamera) {
    _camera = renderCamera;
    Init(true);
}

void TikoHudScrollSnap::UpdateScrollSnap(float dt) {
    for (std::size_t i = 0; i < _groups.size(); ++i) _groups[i]->UpdateGroup(dt);
}

void TikoHudScrollSnap::Init(bool initGroup) {
    _groups = GetNode().GetComponentsInChildren<TikoHudScrollGroup>();
    if (initGroup)
        for (std::size_t i = 0; i < _groups.size(); ++i) _groups[i]->InitGroup(this, static_cast<int>(i));
    Refresh();
}

void TikoHudScrollSnap::Refresh() {
    VELTO_REQUIRE(boundRenderer);
    _size = Paging().Along(Velto::SpriteExt::Size(*boundRenderer));
    for (std::size_t i = 0; i < _groups.size(); ++i) {
        const Platform::Vec2 at = Paging().PageOffset(static_cast<int>(i), 0, _size);
        Velto::TransformExt::SetLocalPos(_groups[i]->GetNode(), at.x, at.y);
    }
}

void TikoHudScrollSnap::SetScrollIdx(int idx) {
    if (idx < 0 || idx >= static_cast<int>(_groups.size())) return;
    // Stored before the event, so a listener that reads CurScrollIdx gets the new page.
    _curScrollIdx = idx;
    OnChangeScrollIdx(idx);
    Snap();
}

void TikoHudScrollSnap::Snap() {
    OnSnap(_curScrollIdx);
    for (std::size_t i = 0; i < _groups.size(); ++i)
        _groups[i]->SnapTo(Paging().PageOffset(static_cast<int>(i), _curScrollIdx, _size), kSnapDuration,
                           direction);
}

void TikoHudScrollSnap::Drag(Platform::Vec2 delta) {
    const Platform::Vec2 step = Paging().OnAxis(delta);
    for (TikoHudScrollGroup* group : _groups) Velto::TransformExt::AddPos(group->GetNode(), step.x, step.y);
}

Platform::Vec2 TikoHudScrollSnap::WorldPoint(const Platform::PointerEvent& e) const {
    // Needs a camera. OnPointerDown checks for one before it takes a touch, and the other handlers
    // go on only for an owned touch.
    return _camera->ScreenToWorldPoint({e.position.x, e.position.y, 0}).XY();
}

void TikoHudScrollSnap::ClearDrag() {
    _isDragging = false;
    _isGroupOverrideDrag = false;
    _initDragPos = _prevDragPos = {0, 0};
}

void TikoHudScrollSnap::OnPointerDown(const Platform::PointerEvent& e) {
    if (!_camera || !_touch.Take(e)) return;
    // Only a drag whose end never reached us (the strip was hidden meanwhile) leaves anything here.
    ClearDrag();
    const Platform::Vec2 point = WorldPoint(e);
    _pressPos = point;
    for (std::size_t i = 0; i < _groups.size(); ++i)
        if (_groups[i]->OnPress(point)) break;
}

void TikoHudScrollSnap::OnPointerUp(const Platform::PointerEvent& e) {
    if (!_touch.Owns(e)) return;
    // By index: a tap may make the game rebuild the strip's pages.
    for (std::size_t i = 0; i < _groups.size(); ++i) _groups[i]->OnUnfocus(_isDragging);
    // After a drag the touch is kept, because OnEndDrag still has to recognise it and releases it
    // there.
    if (!_isDragging) _touch.Release();
}

void TikoHudScrollSnap::OnBeginDrag(const Platform::PointerEvent& e) {
    if (!_touch.Owns(e)) return;
    const Platform::Vec2 point = WorldPoint(e);
    _isDragging = true;
    // Groups measure the drag from where the finger went down: the drag threshold only decides when
    // the touch starts to count as a drag, and a topping pulled 1.2 units right must come out.
    for (std::size_t i = 0; i < _groups.size(); ++i) _groups[i]->OnBeginDrag(_pressPos);
    _initDragPos = _prevDragPos = point;
}

void TikoHudScrollSnap::OnDrag(const Platform::PointerEvent& e) {
    if (!_touch.Owns(e) || !_isDragging) return;
    const Platform::Vec2 point = WorldPoint(e);
    // Every step asks again: a group that holds an item keeps moving it with the finger.
    for (std::size_t i = 0; i < _groups.size(); ++i)
        if (!_groups[i]->OnDragging(point)) {
            // Stays set until ClearDrag, so the strip holds still for the rest of this drag even
            // if later steps are not taken over.
            _isGroupOverrideDrag = true;
            break;
        }
    if (!_isGroupOverrideDrag) Drag(point - _prevDragPos);
    _prevDragPos = point;
}

void TikoHudScrollSnap::OnEndDrag(const Platform::PointerEvent& e) {
    if (!_touch.Owns(e)) return;
    _touch.Release();
    if (!_isDragging) return;
    if (!_isGroupOverrideDrag && !_groups.empty()) {
        _curScrollIdx = Paging().PageAfterDrag(_curScrollIdx, WorldPoint(e) - _initDragPos, minDeltaToSnap,
                                               static_cast<int>(_groups.size()));
    }
    // After a take-over too: the pages go back to where they belong.
    Snap();
    ClearDrag();
}

}  // namespace Tiko
