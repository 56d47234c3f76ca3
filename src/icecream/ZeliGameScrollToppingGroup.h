#pragma once

#include "core/Event.h"
#include "food/IGameElement.h"
#include "platform/base/Math.h"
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
///
/// A page of shaken toppings (pourSpacing above 0) pours instead: the jar, turned over, sheds a piece
/// every pourSpacing units along the path it takes, each landing a little below its mouth, and a few
/// more where it is let go.
class ZeliGameScrollToppingGroup : public Tiko::TikoHudScrollGroup, public Tiko::Food::IGameElement {
  public:
    /// How far to the right (world units) a pull must go.
    static constexpr float kPullDistance = 1;

    // --- configured
    /// The topping under the finger while it is pulled out.
    Platform::SpriteRenderer* srDraggedItem = nullptr;
    float dragScale = 1;
    /// World units the jar travels per piece it sheds; 0: the topping is dropped whole.
    float pourSpacing = 0;
    /// Turn of the jar while it is out, degrees.
    float pourTilt = 0;
    /// Where the turned jar is drawn, from the finger: a little above it, so the finger holds it by
    /// its lid and pieces fall where the finger points.
    Platform::Vec2 pourHold{0, 0};
    /// Where the pieces leave the jar, from the finger (world units).
    Platform::Vec2 pourMouth{0, 0};
    /// Pieces land about the mouth: up to x to either side and up to y below it.
    Platform::Vec2 pourScatter{0, 0};
    /// Pieces shed where the jar is let go.
    int pourOnRelease = 0;

    void InitGroup(Tiko::TikoHudScrollSnap* controller, int idx) override;
    void OnBeginDrag(Platform::Vec2 worldPos) override;
    bool OnDragging(Platform::Vec2 worldPos) override;
    void OnUnfocus(bool isDragged) override;

    void PreInitGameElement(Tiko::Food::TikoFoodGameController& gc) override { (void)gc; }
    void InitGameElement(Tiko::Food::TikoFoodGameController& gc) override;
    void UpdateGameElement(float dt) override { (void)dt; }

    bool IsPulling() const { return _draggedItem != nullptr; }
    /// Puts a topping that is out back, dropping nothing: the panel is going away under the finger.
    void CancelPull();

  private:
    void Pour(Platform::Vec2 finger);
    void HideDragged();

    ZeliGameController* _gc = nullptr;
    ZeliGameScrollToppingItem* _focusItem = nullptr;
    ZeliGameScrollToppingItem* _draggedItem = nullptr;
    Platform::Vec2 _initDragPos{0, 0};
    // The finger's place at the last step of the pull.
    Platform::Vec2 _lastFinger{0, 0};
    float _travelled = 0;
    Velto::ScopedSubscription _onFocus;
};

}  // namespace Tiko::IceCream
