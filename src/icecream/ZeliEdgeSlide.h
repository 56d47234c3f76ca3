#pragma once

#include <functional>

#include "platform/base/Math.h"
#include "tween/InterpolationFloat.h"
#include "tween/MotionSlot.h"

namespace Platform {
class Camera;
class Node;
class SpriteRenderer;
}  // namespace Platform

namespace Tiko::IceCream {

/// A panel that slides in and out along the left edge of the view (the ice box, the topping panel):
/// shown, its drawn width lies just inside the edge; hidden, just outside it, both at mid-height.
class ZeliEdgeSlide {
  public:
    static constexpr float kDuration = 0.5f;

    /// The panel node's world position, shown or hidden; the view's centre line without a camera.
    static Platform::Vec2 Pos(const Platform::Camera* camera, const Platform::SpriteRenderer* bound,
                              bool shown);

    /// Activates the panel when showing, puts it on the far side and glides it over; onDone runs at
    /// the end (and does any hiding), not when a later slide replaces this one.
    void Start(Platform::Node& panel, const Platform::Camera* camera, const Platform::SpriteRenderer* bound,
               bool show, std::function<void()> onDone);
    /// The owner's per-frame step; the end callback may start the next slide.
    void Step(float dt);

    bool IsSliding() const { return static_cast<bool>(_tw); }

  private:
    Velto::Tween::MotionSlot<Velto::Tween::InterpolationFloat> _tw;
};

}  // namespace Tiko::IceCream
