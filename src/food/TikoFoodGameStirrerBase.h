#pragma once

#include "core/Event.h"
#include "core/VObservable.h"
#include "food/TikoFoodGameElementBase.h"
#include "platform/base/Math.h"

namespace Platform {
class SpriteRenderer;
}
namespace Velto::TwoDee {
class VDraggable;
}

namespace Tiko::Food {

class TikoFoodGameStirableBase;

/// A spoon or whisk the finger drags to stir a mix. Needs a VDraggable on its node (and a collider to
/// be touched).
class TikoFoodGameStirrerBase : public TikoFoodGameElementBase {
  public:
    /// At every drag start, after the mix was asked to start.
    Velto::Event<> OnStartStir;
    /// True once the mix is done and the finger has been lifted, or after ForceDone.
    Velto::VObservable<bool> IsDone{false};

    /// Moves with the finger.
    Platform::SpriteRenderer* tool = nullptr;
    TikoFoodGameStirableBase* stirTarget = nullptr;

    bool IsDisabled() const;
    /// A disabled stirrer raises no drag events.
    void SetIsDisabled(bool disabled);

    /// Base first; sets the drag handler up with the controller's render camera and follows it.
    void InitGameElement(TikoFoodGameController& gc) override;

    /// Finishes the mix, then reports done (again, when it already was).
    virtual void ForceDone();

    bool IsDragged() const { return _isDragged; }

  protected:
    /// Follows the finger at pos (world units).
    virtual void SetDragPos(Platform::Vec2 pos) { (void)pos; }

    Velto::TwoDee::VDraggable* _dragHandler = nullptr;

  private:
    Velto::TwoDee::VDraggable* DragHandler() const;

    bool _isDragged = false;
    Velto::ScopedSubscription _onDragStart;
    Velto::ScopedSubscription _onDragging;
    Velto::ScopedSubscription _onDragEnd;
};

}  // namespace Tiko::Food
