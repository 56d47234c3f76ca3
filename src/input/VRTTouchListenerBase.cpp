/*
 * Filters the surface's touches down to those that begin on this node's rect. StartTouch stores
 * the outcome of the inside test in _isFocus, and EndTouch reports only while that flag is set.
 */
#include "input/VRTTouchListenerBase.h"

#include "platform/scene/Node.h"
#include "platform/ui/UIRect.h"

namespace Velto::UI {

void VRTTouchListenerBase::InitTouchListener(VTouchSurface& surface, const Platform::Camera* camera) {
    _touchSurface = &surface;
    _camera = camera;
    _rt = GetNode().Rect();
    _onStart = surface.OnStartTouch += [this](const VTouchSurface::Touch& t) { StartTouch(t); };
    _onEnd = surface.OnEndTouch += [this](const VTouchSurface::Touch& t) { EndTouch(t); };
}

bool VRTTouchListenerBase::IsInside(Platform::Vec2 screenPos) const {
    return _rt && _rt->ContainsScreenPoint(screenPos, _camera);
}

void VRTTouchListenerBase::Destroyed() {
    // Both handlers capture this, so they must not outlive the component.
    _onStart.Reset();
    _onEnd.Reset();
}

void VRTTouchListenerBase::StartTouch(const VTouchSurface::Touch& touch) {
    if (!GetNode().ActiveInHierarchy()) return;
    _isFocus = IsInside(touch.ScreenPos);
    if (_isFocus) OnStartTouch(touch);
}

void VRTTouchListenerBase::EndTouch(const VTouchSurface::Touch& touch) {
    if (!GetNode().ActiveInHierarchy()) return;
    if (_isFocus) {
        // The general event comes before the inside or outside one, and focus is cleared after
        // both, so their listeners still see IsFocus() as true.
        OnEndTouch(touch);
        if (IsInside(touch.ScreenPos))
            OnEndTouchInside(touch);
        else
            OnEndTouchOutside(touch);
    }
    _isFocus = false;
}

}  // namespace Velto::UI
