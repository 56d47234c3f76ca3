#pragma once

#include <functional>
#include <string>
#include <vector>

#include "food/TikoFoodGameElementBase.h"
#include "platform/base/Math.h"
#include "platform/input/PointerEvent.h"
#include "ui/TikoScrollPaging.h"
#include "ui/TikoSingleTouch.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tiko::Food {

class TikoFoodGameScrollItemGroup;

/// A strip of pages ("groups") of food items side by side, or one below the other, that follows a
/// drag along its axis and snaps to the nearest page; items hear the taps. World units of the render
/// camera. The strip takes the pointer events of its own node, so that node (or a child without
/// handlers of its own) needs a collider covering the strip. Groups and items are collected among the
/// active nodes when the strip initialises.
class TikoFoodGameScrollSnap : public TikoFoodGameElementBase,
                               public Platform::IPointerDownHandler,
                               public Platform::IPointerUpHandler,
                               public Platform::IBeginDragHandler,
                               public Platform::IDragHandler,
                               public Platform::IEndDragHandler {
  public:
    using Direction = TikoScrollPaging::Direction;

    Direction direction = Direction::Horizontal;
    /// Its world size along the axis is the page size.
    Platform::SpriteRenderer* boundRenderer = nullptr;
    /// When above 0, the page size instead (world units): a step shorter than the tray lets the next
    /// page's first item peek in at the edge, which tells a child the strip moves.
    float pageSize = 0;
    /// World units a drag must exceed along the axis to turn the page.
    float minDeltaToSnap = 0.8f;
    /// Where the strip sits when shown (world).
    Platform::Vec2 showPos{0, 0};
    /// Played at every snap.
    std::string sfxChangeGroup = "tap";

    /// Base first, then Init.
    void InitGameElement(TikoFoodGameController& gc) override;
    /// The strip's own move, then every page's snap.
    void UpdateGameElement(float dt) override;

    /// Collects the groups of this node and its active descendants, initialising each with its index,
    /// then lays the pages out.
    void Init(TikoFoodGameController& gc);
    /// Measures the page size and puts page i i pages along the axis from the strip's origin.
    void Refresh();
    /// Glides to showPos (active at once) or home (inactive on arrival). Nothing, and no onDone, when
    /// the node's own active flag is already flag.
    void Show(bool flag, float duration, std::function<void()> onDone = {});
    /// Pages to idx; an index outside the pages changes nothing.
    TikoFoodGameScrollSnap& SetScrollIdx(int idx);
    TikoFoodGameScrollSnap& SetPrev() { return SetScrollIdx(_curScrollIdx - 1); }
    TikoFoodGameScrollSnap& SetNext() { return SetScrollIdx(_curScrollIdx + 1); }
    /// Slides every page to its place around the current one over 0.3 seconds, with the snap sound.
    void Snap();
    /// Moves every page by the part of delta along the axis.
    void Drag(Platform::Vec2 delta);

    int CurScrollIdx() const { return _curScrollIdx; }
    const std::vector<TikoFoodGameScrollItemGroup*>& Groups() const { return _groups; }
    bool IsDragging() const { return _isDragging; }

    void OnPointerDown(const Platform::PointerEvent& e) override;
    void OnPointerUp(const Platform::PointerEvent& e) override;
    void OnBeginDrag(const Platform::PointerEvent& e) override;
    void OnDrag(const Platform::PointerEvent& e) override;
    void OnEndDrag(const Platform::PointerEvent& e) override;

  protected:
    std::vector<TikoFoodGameScrollItemGroup*> _groups;
    int _curScrollIdx = 0;
    float _size = 0;
    Platform::Vec2 _initDragPos{0, 0};
    Platform::Vec2 _prevDragPos{0, 0};
    bool _isDragging = false;

  private:
    bool ToWorld(const Platform::PointerEvent& e, Platform::Vec2& out) const;
    TikoScrollPaging Paging() const { return {.direction = direction}; }
    void ClearDrag();

    // A second finger on the strip would otherwise restart the drag from its own place.
    TikoSingleTouch _touch;
};

}  // namespace Tiko::Food
