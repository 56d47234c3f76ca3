#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/Event.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "tween/InterpolationFloat.h"
#include "ui/TikoHudScrollSnap.h"

namespace Tiko {

class TikoHudScrollItemBase;

/// One page of a HUD strip: lays its items out in centred rows and passes the strip's touches on to
/// them. Derived pages may watch the drag and take it over, to pull an item out of the strip.
class TikoHudScrollGroup : public Platform::Component {
  public:
    /// The item a press landed on.
    Velto::Event<TikoHudScrollItemBase&> OnItemFocused;
    /// Each item once it is initialised.
    Velto::Event<TikoHudScrollItemBase&> OnItemInit;

    /// Items per row; 0 or less puts every item in one row.
    int maxColumnCount = 0;
    /// World units between neighbouring items and between rows.
    float spacing = 0;
    /// Added to every item's place.
    Platform::Vec2 offset{0, 0};

    /// The strip started following a finger that went down at worldPos.
    virtual void OnBeginDrag(Platform::Vec2 worldPos);
    /// Each drag step; false takes the drag over, and the strip holds still until the finger lifts.
    virtual bool OnDragging(Platform::Vec2 worldPos);
    /// The finger lifted; isDragged tells a drag from a press.
    virtual void OnUnfocus(bool isDragged);
    virtual void InitGroup(TikoHudScrollSnap* controller, int idx);

    /// Offers a press to the items in order; true when one took it.
    bool OnPress(Platform::Vec2 worldPos);
    /// Stops a running snap where the page is.
    void Reset();
    /// Slides the page's local position along the axis to `to` in a straight line; the other
    /// coordinate and the depth stay.
    void SnapTo(Platform::Vec2 to, float duration, TikoHudScrollSnap::Direction direction);
    /// Lays the items out in rows centred on the page's origin, the first row on top.
    void Refresh();
    /// Centres one row of items on the page's origin at height y. All items are taken to have the size
    /// of the first.
    void AlignRow(std::span<TikoHudScrollItemBase* const> items, float y);
    void UpdateGroup(float dt);
    /// Collects the items of the active nodes; with a controller, initialises each. Then lays them out.
    void Init(TikoHudScrollSnap* controller);

    const std::vector<TikoHudScrollItemBase*>& Items() const { return _items; }
    bool IsSnapping() const { return _twMove.has_value(); }

  private:
    std::vector<TikoHudScrollItemBase*> _items;
    std::optional<Velto::Tween::InterpolationFloat> _twMove;
    Platform::Vec2 _moveFrom{0, 0};
    Platform::Vec2 _moveTo{0, 0};
};

}  // namespace Tiko
