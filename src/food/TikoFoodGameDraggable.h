#pragma once

#include "core/Event.h"
#include "food/TikoFoodGameElementBase.h"

namespace Platform {
class BoxCollider2D;
}
namespace Velto::TwoDee {
class VDraggable;
}

namespace Tiko::Food {

/// A food object the finger picks up and carries. Needs a VDraggable and a box collider on its node.
class TikoFoodGameDraggable : public TikoFoodGameElementBase {
  public:
    Velto::Event<> OnStartDrag;
    /// After the node has followed the finger one step.
    Velto::Event<> OnDragging;
    Velto::Event<> OnFinishDrag;

    bool Disabled() const;
    /// A disabled object also switches its collider off, so it stops catching touches.
    void SetDisabled(bool disabled);

    /// Base first; then sets the drag handler up with the controller's render camera and follows it.
    void InitGameElement(TikoFoodGameController& gc) override;

  protected:
    Velto::TwoDee::VDraggable* _dragHandler = nullptr;
    Platform::BoxCollider2D* _collider = nullptr;

  private:
    Velto::TwoDee::VDraggable* DragHandler() const;
    Platform::BoxCollider2D* Collider() const;

    Velto::ScopedSubscription _onStart;
    Velto::ScopedSubscription _onDragging;
    Velto::ScopedSubscription _onEnd;
};

}  // namespace Tiko::Food
