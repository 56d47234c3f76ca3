/*
 * Tracks press and drag on a piece through IsFocus, _isDragged and _holder, and reports positions
 * instead of moving the node. A press sets focus, a drag start claims the finger, and the drag's
 * end releases both.
 */
#include "input/VDraggable.h"

#include "platform/render/Camera.h"

namespace Velto::TwoDee {

VDraggable& VDraggable::InitDraggable(const Platform::Camera* camera) {
    _camera = camera;
    return *this;
}

void VDraggable::SetFocus() {
    if (!IsFocus.Value()) IsFocus.Next(true);
}

void VDraggable::SetUnfocus(bool isDragged) {
    // Released before the focus check, so the finger is freed even when focus is already gone.
    _holder = -1;
    if (!IsFocus.Value()) return;
    IsFocus.Next(false);
    OnUnfocus(isDragged);
}

void VDraggable::SetDragPos(const Platform::PointerEvent& e) {
    if (!IsFocus.Value() || !_isDragged || !_camera) return;
    const Platform::Vec3 world = _camera->ScreenToWorldPoint({e.position.x, e.position.y, 0});
    OnDragging(Platform::Vec2{world.x + offset.x, world.y + offset.y});
}

void VDraggable::Deactivated() {
    _holder = -1;
    _isDragged = false;
    // OnUnfocus is not raised here; only IsFocus observers learn of it.
    if (IsFocus.Value()) IsFocus.Next(false);
}

void VDraggable::OnPointerDown(const Platform::PointerEvent& e) {
    if (!IsHolder(e)) return;
    ExecOnEnabled([&] { SetFocus(); });
}

void VDraggable::OnPointerUp(const Platform::PointerEvent& e) {
    if (!IsHolder(e)) return;
    // A drag's release is finished by OnEndDrag, which the event system sends right after this.
    ExecOnEnabled([&] {
        if (!_isDragged) SetUnfocus(false);
    });
}

void VDraggable::OnBeginDrag(const Platform::PointerEvent& e) {
    if (!IsHolder(e)) return;
    ExecOnEnabledAndFocus([&] {
        _holder = e.pointerId;
        OnDragStart(e);
        // SetDragPos reports nothing until this is set, so the first OnDragging always follows
        // OnDragStart.
        _isDragged = true;
        SetDragPos(e);
    });
}

void VDraggable::OnDrag(const Platform::PointerEvent& e) {
    if (!IsHolder(e)) return;
    ExecOnEnabledAndFocus([&] { SetDragPos(e); });
}

void VDraggable::OnEndDrag(const Platform::PointerEvent& e) {
    if (!IsHolder(e)) return;
    // Disabled or unfocused, the piece skips OnDragEnd; OnUnfocus(true) below still comes if it
    // had focus.
    ExecOnEnabledAndFocus([&] { OnDragEnd(e); });
    // Even a draggable disabled mid-drag must let go, or it would stay held forever.
    SetUnfocus(true);
    _isDragged = false;
}

}  // namespace Velto::TwoDee
