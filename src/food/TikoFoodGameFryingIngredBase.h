#pragma once

#include <functional>
#include <memory>

#include "core/VObservable.h"
#include "food/TikoFoodGameDraggable.h"
#include "platform/render/Sprite.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tiko::Food {

class TikoFoodGameFryingPan;

/// A raw ingredient on the frying tray: the finger drags it, and let go it goes into the pan.
class TikoFoodGameFryingIngredBase : public TikoFoodGameDraggable {
  public:
    /// Drawn above everything while dragged.
    static constexpr int kDraggedSortingOrder = 99;

    /// The picture that goes into the pan; its own renderer unless set otherwise.
    Platform::SpriteRenderer* RendererInPan = nullptr;
    Velto::VObservable<bool> IsInPan{false};
    /// On its way into the pan.
    Velto::VObservable<bool> IsPouring{false};

    /// Its cooked look.
    std::shared_ptr<const Platform::Sprite> sprReady;

    /// Base first; lifts its picture above everything while dragged.
    void InitGameElement(TikoFoodGameController& gc) override;

    virtual void MoveToPan(TikoFoodGameFryingPan& pan, std::function<void()> onDone) = 0;
    virtual void ForceDone() = 0;

    Platform::SpriteRenderer* Renderer() const { return _renderer; }

  protected:
    Platform::SpriteRenderer* _renderer = nullptr;
    int _initSortingOrder = 0;

  private:
    Velto::ScopedSubscription _onStartDrag;
};

}  // namespace Tiko::Food
