#pragma once

#include <string>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tiko::Food {

class TikoFoodGameController;

/// An item of a food strip page: it shrinks while pressed and hears OnTap when the finger lifts without
/// having dragged. The game derives its items and decides what a tap does.
class TikoFoodGameScrollItemBase : public Platform::Component {
  public:
    std::string id;
    /// The hit area and size of the item.
    Platform::SpriteRenderer* boundRenderer = nullptr;
    /// Uniform scale while pressed.
    float scalePointerDown = 0.95f;
    /// The hit area reaches at least this far (world units) about the picture's middle, so that a
    /// small picture still takes a small finger.
    Platform::Vec2 minHitSize{0, 0};

    /// boundRenderer, or this node's own sprite renderer when none is set. Only the layout uses the
    /// fallback: the hit test needs a configured hit area.
    Platform::SpriteRenderer* BoundRenderer() const;
    bool IsFocus() const { return _isFocus; }

    /// Remembers the rest scale.
    virtual void InitItem(TikoFoodGameController& gc);
    /// Takes the press when worldPos lies in boundRenderer's bounds, and shrinks.
    virtual bool OnPress(Platform::Vec2 worldPos);
    /// Back to the rest scale; a press that did not drag is a tap.
    virtual void OnUnfocus(bool isDragged);
    virtual void OnTap();

  protected:
    float _initScale = 1;
    bool _isFocus = false;
};

}  // namespace Tiko::Food
