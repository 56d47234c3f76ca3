#pragma once

#include "core/Event.h"
#include "platform/base/Math.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Component.h"

namespace Platform {
class Camera;
}

namespace Velto::TwoDee {

/// Press and release on a node, with a verdict on release: did the finger let go on the shape or
/// slide off it first? The event system sends the release to the pressed node wherever the finger
/// is, so each variant decides "inside" with its own shape.
///
/// Disabled until its owner calls InitTappable, so a button cannot fire before its page is ready.
class VTappable : public Platform::Component,
                  public Platform::IPointerDownHandler,
                  public Platform::IPointerUpHandler {
  public:
    bool Disabled = true;

    Event<const Platform::PointerEvent&> OnStartTap;
    Event<const Platform::PointerEvent&> OnEndInside;
    Event<const Platform::PointerEvent&> OnEndOutside;
    /// Every release, after OnEndInside or OnEndOutside.
    Event<const Platform::PointerEvent&> OnEndTap;

    /// Keeps the camera that maps screen points for the inside test and enables the tappable.
    virtual void InitTappable(const Platform::Camera* camera);
    /// Raises OnEndInside or OnEndOutside by the variant's shape.
    virtual void OnTap(const Platform::PointerEvent& e) = 0;

    /// Squashes the node to startTapScale while pressed and sets endTapScale on release (x and y).
    /// The release is judged by the shape at its size before the squash: a finger near the edge of a
    /// big button must not find the button shrunk away from under it.
    void AddScaleListener(float startTapScale, float endTapScale);

    template <class F>
    void ExecOnEnabled(F&& callback) {
        if (!Disabled) callback();
    }

    void OnPointerDown(const Platform::PointerEvent& e) override;
    void OnPointerUp(const Platform::PointerEvent& e) override;

  protected:
    const Platform::Camera* _camera = nullptr;

  private:
    bool _squashes = false;
    Platform::Vec3 _unsquashed{1, 1, 1};
};

}  // namespace Velto::TwoDee
