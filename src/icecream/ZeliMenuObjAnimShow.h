#pragma once

#include <optional>
#include <string>

#include "core/Event.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "tween/InterpolationFloat.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tiko::IceCream {

class ZeliMenuController;

/// A menu object that flies in from a screen edge to the place the layout gave it, along a curve,
/// and lands with an effect and a sound. The menu's controller starts and steps it.
class ZeliMenuObjAnimShow : public Platform::Component {
  public:
    /// Raised once, when the object has landed.
    Velto::Event<> OnDone;

    // --- configured
    float delay = 0;
    float duration = 1;
    /// Offset of the curve's control point from the middle of the flight, in world units.
    Platform::Vec2 controlPoint;
    /// Effect played where the object lands; empty for none.
    std::string particle;
    /// Viewport point (0..1 on each axis) the flight starts from.
    Platform::Vec2 screenAnchor;
    /// Sound when it lands; empty for none.
    std::string sfxDone;

    /// Takes the object from its resting place to its start just off screen and starts the flight.
    void InitAnim(ZeliMenuController& controller);
    void UpdateAnim(float dt);

    bool IsFlying() const { return _tw.has_value(); }
    Platform::Vec2 RestPos() const { return _rest; }
    Platform::Vec2 StartPos() const { return _start; }

  private:
    void MoveTo(float t);
    void Land();

    ZeliMenuController* _controller = nullptr;
    Platform::SpriteRenderer* _renderer = nullptr;
    std::optional<Velto::Tween::InterpolationFloat> _tw;
    Platform::Vec2 _rest;
    Platform::Vec2 _start;
    Platform::Vec2 _control;
    float _z = 0;
};

}  // namespace Tiko::IceCream
