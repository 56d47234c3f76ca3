#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "tween/InterpolationFloat.h"

namespace Tiko::Food {

class TikoFoodGameController;
class TikoFoodGameScrollItemBase;

/// One page of a food strip: lays its items out in centred rows and passes the strip's touches on.
class TikoFoodGameScrollItemGroup : public Platform::Component {
  public:
    /// Items per row; 0 or less puts every item in one row.
    int maxColumnCount = 0;
    /// World units between neighbouring items and between rows.
    float spacing = 0;
    /// Added to every item's place.
    Platform::Vec2 offset{0, 0};

    virtual void InitGroup(TikoFoodGameController& gc, int idx);
    /// Collects the items of the active nodes; with a controller, initialises each. Then lays them out.
    void Init(TikoFoodGameController* gc);
    /// Offers a press to the items in order; true when one took it.
    bool OnPress(Platform::Vec2 worldPos);
    void OnUnfocus(bool isDragged);
    /// Slides the page's local position in a straight line to `to` (the depth set to 0).
    void SnapTo(Platform::Vec2 to, float duration);
    /// Stops a running snap where the page is.
    void Reset();
    void UpdateGroup(float dt);
    /// Lays the items out in rows centred on the page's origin, the first row on top.
    void Refresh();
    /// Centres one row on the page's origin at height y. Every item is taken to have the first's size.
    void AlignRow(std::span<TikoFoodGameScrollItemBase* const> items, float y);

    const std::vector<TikoFoodGameScrollItemBase*>& Items() const { return _items; }
    bool IsSnapping() const { return _twMove.has_value(); }

  protected:
    std::vector<TikoFoodGameScrollItemBase*> _items;

  private:
    std::optional<Velto::Tween::InterpolationFloat> _twMove;
    Platform::Vec2 _moveFrom{0, 0};
    Platform::Vec2 _moveTo{0, 0};
};

}  // namespace Tiko::Food
