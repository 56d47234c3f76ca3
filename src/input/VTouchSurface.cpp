/*
 * Turns the platform's pointer callbacks into touch events, one finger at a time. Presses and
 * releases are stored in a flat list under their pointer id and then raised. Moves are raised only
 * for an id already in that list, and the end of a drag takes the id out.
 */
#include "input/VTouchSurface.h"

#include <algorithm>

namespace Velto::UI {

using Platform::PointerEvent;

VTouchSurface::VTouchSurface() {
    _touches.reserve(10);
}

const VTouchSurface::Touch* VTouchSurface::Find(int pointerId) const {
    for (auto& [id, touch] : _touches)
        if (id == pointerId) return &touch;
    return nullptr;
}

void VTouchSurface::Store(const PointerEvent& e) {
    for (auto& [id, touch] : _touches)
        if (id == e.pointerId) {
            touch = Touch(e);
            return;
        }
    _touches.emplace_back(e.pointerId, Touch(e));
}

void VTouchSurface::OnPointerDown(const PointerEvent& e) {
    // Stored before raising, so a listener that calls Find already gets this press.
    Store(e);
    OnStartTouch(Touch(e));
}

void VTouchSurface::OnPointerUp(const PointerEvent& e) {
    Store(e);
    OnEndTouch(Touch(e));
}

void VTouchSurface::Moved(const PointerEvent& e) {
    // A finger that went down elsewhere and slid over us is not ours to report.
    if (!Find(e.pointerId)) return;
    OnMovingTouch(Touch(e));
}

void VTouchSurface::OnBeginDrag(const PointerEvent& e) {
    Moved(e);
}
void VTouchSurface::OnDrag(const PointerEvent& e) {
    Moved(e);
}

void VTouchSurface::OnEndDrag(const PointerEvent& e) {
    std::erase_if(_touches, [&](const auto& entry) { return entry.first == e.pointerId; });
}

}  // namespace Velto::UI
