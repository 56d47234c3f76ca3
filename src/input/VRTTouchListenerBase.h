#pragma once

#include "core/Event.h"
#include "input/VTouchSurface.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Platform {
class Camera;
class UIRect;
}  // namespace Platform

namespace Velto::UI {

/// Watches a touch surface on behalf of its own rect: a touch that starts inside focuses it, and the
/// end of that touch says whether the finger lifted inside or outside. Touches that start outside
/// are none of its business.
class VRTTouchListenerBase : public Platform::Component {
  public:
    Event<const VTouchSurface::Touch&> OnStartTouch;
    Event<const VTouchSurface::Touch&> OnEndTouch;
    Event<const VTouchSurface::Touch&> OnEndTouchInside;
    Event<const VTouchSurface::Touch&> OnEndTouchOutside;

    /// camera is the one the UI is seen through; nullptr for an overlay canvas.
    virtual void InitTouchListener(VTouchSurface& surface, const Platform::Camera* camera);
    bool IsInside(Platform::Vec2 screenPos) const;
    bool IsFocus() const { return _isFocus; }

  protected:
    void Destroyed() override;

  private:
    void StartTouch(const VTouchSurface::Touch& touch);
    void EndTouch(const VTouchSurface::Touch& touch);

    const Platform::Camera* _camera = nullptr;
    VTouchSurface* _touchSurface = nullptr;
    Platform::UIRect* _rt = nullptr;
    bool _isFocus = false;
    ScopedSubscription _onStart;
    ScopedSubscription _onEnd;
};

}  // namespace Velto::UI
