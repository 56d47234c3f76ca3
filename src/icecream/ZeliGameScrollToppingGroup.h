#pragma once

#include "core/Event.h"
#include "food/IGameElement.h"
#include "platform/Math.h"
#include "ui/TikoHudScrollGroup.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tiko::IceCream {

class ZeliGameController;
class ZeliGameScrollToppingItem;

/// A page of a topping scroll. A finger that presses a topping and moves more than a unit to the right
/// pulls it out of the scroll: the picture follows the finger, the scroll holds still, and letting go
/// drops the topping where the finger is. Any other move scrolls.
class ZeliGameScrollToppingGroup : public Tiko::TikoHudScrollGroup, public Tiko::Food::IGameElement {
  public:
    /// How far to the right (world units) a pull must go.
    static constexpr float kPullDistance = 1;

    // --- configured
    /// The topping under the finger while it is pulled out.
    Platform::SpriteRenderer* srDraggedItem = nullptr;
    float dragScale = 1;

    void InitGroup(Tiko::TikoHudScrollSnap* controller, int idx) override;
    void OnBeginDrag(Platform::Vec2 worldPos) override;
    bool OnDragging(Platform::Vec2 worldPos) override;
    void OnUnfocus(bool isDragged) override;

    void PreInitGameElement(Tiko::Food::TikoFoodGameController& gc) override { (void)gc; }
    void InitGameElement(Tiko::Food::TikoFoodGameController& gc) override;
    void UpdateGameElement(float dt) override { (void)dt; }

    bool IsPulling() const { return _draggedItem != nullptr; }

  private:
    ZeliGameController* _gc = nullptr;
    ZeliGameScrollToppingItem* _focusItem = nullptr;
    ZeliGameScrollToppingItem* _draggedItem = nullptr;
    Platform::Vec2 _initDragPos{0, 0};
    Velto::ScopedSubscription _onFocus;
};

}  // namespace Tiko::IceCream
