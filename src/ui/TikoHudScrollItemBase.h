#pragma once

#include <string>

#include "core/Event.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tiko {

class TikoHudScrollSnap;

/// An item of a HUD strip page: it shrinks while pressed and hears OnTap when the finger lifts
/// without having dragged. Derived items decide what a tap does.
class TikoHudScrollItemBase : public Platform::Component {
  public:
    /// For derived items to report their taps.
    Velto::Event<> OnTapped;

    std::string id;
    /// The hit area; also the size for the layout when set.
    Platform::SpriteRenderer* boundRenderer = nullptr;
    /// Uniform scale while pressed.
    float scalePointerDown = 0.95f;
    /// The hit area reaches at least this far (world units) about the picture's middle, so that a
    /// small picture still takes a small finger.
    Platform::Vec2 minHitSize{0, 0};

    /// boundRenderer, or this node's own sprite renderer when none is configured. Only the layout uses
    /// the fallback: the hit test needs a configured hit area.
    Platform::SpriteRenderer* BoundRenderer() const;

    /// Remembers the rest scale.
    virtual void InitItem(TikoHudScrollSnap* controller);
    /// Takes the press when worldPos lies in boundRenderer's bounds, and shrinks.
    virtual bool OnPress(Platform::Vec2 worldPos);
    /// Back to the rest scale; a press that did not drag is a tap.
    virtual void OnUnfocus(bool isDragged);
    virtual void OnTap() = 0;

  private:
    bool _isFocus = false;
    float _initScale = 1;
};

}  // namespace Tiko
