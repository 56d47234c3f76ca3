#pragma once

#include "core/Event.h"
#include "food/TikoFoodGameScrollItemBase.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tiko::IceCream {

class ZeliGameController;

/// One flavour of the ingredient strip. A tap chooses it; it forgets the choice when another flavour
/// takes its slot, and once a second slot opens the flavour already in the bowl takes the used mark
/// and cannot be chosen again.
class ZeliGameCreamIngredScrollItem : public Tiko::Food::TikoFoodGameScrollItemBase {
  public:
    /// The flavour's picture.
    Platform::SpriteRenderer* srThumb = nullptr;

    bool IsSelected() const { return _isSelected; }

    /// Base first; then follows the controller's choices and slots.
    void InitItem(Tiko::Food::TikoFoodGameController& gc) override;
    /// Chooses this flavour, unless it is chosen already.
    void OnTap() override;

  private:
    void OnSelectCreamIngred();
    void TakeUsedMark();

    ZeliGameController* _gc = nullptr;
    bool _isSelected = false;
    Velto::ScopedSubscription _onSelect;
    Velto::ScopedSubscription _onSlots;
};

}  // namespace Tiko::IceCream
