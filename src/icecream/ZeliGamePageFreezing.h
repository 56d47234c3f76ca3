#pragma once

#include <string>

#include "core/Event.h"
#include "core/ObservableTimer.h"
#include "food/TikoFoodGamePageBase.h"

namespace Tiko::Food {
class TikoFoodGameIceMachine;
}

namespace Tiko::IceCream {

class ZeliGameController;
class ZeliGameCreamIngredMixable;
class ZeliGamePopInfo;

/// The second page: the mixed cream goes into the ice machine, the player switches it on, and once
/// the ice cream is frozen the flavours are matched against the recipes and the verdict is shown.
class ZeliGamePageFreezing : public Tiko::Food::TikoFoodGamePageBase {
  public:
    // --- configured
    ZeliGameCreamIngredMixable* mixedCream = nullptr;
    Tiko::Food::TikoFoodGameIceMachine* iceMachine = nullptr;
    ZeliGamePopInfo* popInfo = nullptr;
    /// Seconds without a touch, once the machine is in, before the finger first points at the switch.
    float delayHint = 1.5f;
    /// What the panda says as the verdict's meter fills: a cheer for a recipe, a happy taste else.
    std::string locRecipeId = "verdict_fantastic";
    std::string locNoRecipeId = "verdict_yummy";

    /// Base first (the page hides), then keeps the game controller.
    void InitGameElement(Tiko::Food::TikoFoodGameController& gc) override;
    void UpdateGameElement(float dt) override;
    /// The cream into the machine and the machine in.
    void OnShow() override;

    /// The verdict: the meter, the badge and, for a recipe, its name, title and OK.
    void ShowPopInfo();
    /// The panel out, then the next page.
    void HidePopInfoAndNext();

  private:
    ZeliGameController* _gc = nullptr;
    Velto::ScopedSubscription _onFrozen;
};

}  // namespace Tiko::IceCream
