#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "food/IGameElement.h"
#include "food/TikoFoodGameElementBase.h"
#include "input/VDraggable.h"
#include "platform/base/Math.h"
#include "platform/scene/NodeTemplate.h"
#include "tween/InterpolationFloat.h"
#include "tween/MotionSlot.h"
#include "tween/VBezierCurve.h"

namespace Platform {
class Node;
class SpriteRenderer;
}  // namespace Platform
namespace Velto::Audio {
class VSfxManager;
}

namespace Tiko::Food {

class TikoFoodGameScrollToppingItem;

/// The library's own topping strip: the player scrolls it sideways and pulls a topping upwards out of
/// it. Its toppings are those of the selected food variant. Its node needs a box collider covering
/// the strip.
class TikoFoodGameScrollTopping : public Velto::TwoDee::VDraggable, public IGameElement {
  public:
    /// A pulled-out topping was let go; the receiver places draggedItem's picture where it is.
    Velto::Event<Platform::SpriteRenderer&> OnReleasedDraggedItem;

    /// Built under parentItem once per topping; carries the item and a sprite renderer.
    Platform::NodeTemplate templateItem;
    /// The strip's content, moved sideways by scrolling; its world x is the scroll.
    Platform::Node* parentItem = nullptr;
    /// Folder of the strips' data, one asset per food variant.
    std::string resourcePrefix;
    /// World x of the first topping.
    float startPosX = 0;
    /// World units between toppings.
    float spacing = 1;
    /// Toppings that fit in view.
    int visibleItemCount = 6;
    /// The picture that follows the finger while a topping is pulled out.
    Platform::SpriteRenderer* draggedItem = nullptr;
    std::string sfxItemStartDrag;
    /// World units the finger must rise above where the drag began to pull a topping out.
    float yOffsetToRelease = 1.5f;

    const std::vector<TikoFoodGameScrollToppingItem*>& Items() const { return _items; }
    TikoFoodGameScrollToppingItem* DraggingItem() const { return _draggingItem; }
    bool IsMoving() const { return static_cast<bool>(_bezier); }
    bool IsSnapping() const { return static_cast<bool>(_twSnap); }

    void PreInitGameElement(TikoFoodGameController& gc) override { (void)gc; }
    /// Builds one item per topping of the selected food, hides the dragged picture and takes the
    /// strip's place as its hidden one. Dragging stays off until Show.
    void InitGameElement(TikoFoodGameController& gc) override;
    /// Advances the content snap, the strip's move and every item's pulse.
    void UpdateGameElement(float dt) override;

    /// Slides in to to with the content coming in from the right.
    void Show(Platform::Vec2 to, std::function<void()> onDone = {});
    /// Slides back to its hidden place and goes inactive there. A topping being pulled out goes back
    /// into the strip.
    void Hide(std::function<void()> onDone = {});
    /// A half-second arc to to (world x and y).
    void Move(Platform::Vec2 to, std::function<void()> onDone = {});
    /// Slides the content's world x to to in 0.2 seconds.
    void SnapContentTo(float to);
    /// Snaps the content back when it was scrolled past either end.
    void TryClampContent();

  private:
    struct Snap {
        Snap(float from, float to, float duration) : tw(from, to, duration) {}
        Velto::Tween::InterpolationFloat tw;
    };
    struct Slide {
        Slide(Platform::Vec2 from, Platform::Vec2 to, Platform::Vec2 control, float duration)
            : curve(from, to, control, duration) {}
        Velto::Tween::VBezierCurve curve;
        std::function<void()> onDone;
    };

    void OnStripDragStart(const Platform::PointerEvent& e);
    void OnStripDragging(Platform::Vec2 pos);
    void OnStripDragEnd();
    /// Puts a pulled-out topping back without placing it (the strip went away under the finger).
    void CancelPull();
    void ClearTouch();
    float ContentX() const;
    void SetContentX(float x);

    Velto::Audio::VSfxManager* _sfx = nullptr;
    std::vector<TikoFoodGameScrollToppingItem*> _items;
    Platform::Vec2 _initDragPos{0, 0};
    Platform::Vec2 _prevDragPos{0, 0};
    TikoFoodGameScrollToppingItem* _focusedItem = nullptr;
    TikoFoodGameScrollToppingItem* _draggingItem = nullptr;
    Velto::Tween::MotionSlot<Snap> _twSnap;
    Velto::Tween::MotionSlot<Slide> _bezier;
    Platform::Vec2 _initPos{0, 0};
    bool _hasDragged = false;

    Velto::ScopedSubscription _onStart;
    Velto::ScopedSubscription _onDragging;
    Velto::ScopedSubscription _onEnd;
    Velto::ScopedSubscription _onUnfocus;
};

}  // namespace Tiko::Food
