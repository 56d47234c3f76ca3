#pragma once

#include <functional>

#include "food/TikoFoodGameButton.h"

namespace Tiko::Food {

/// A page button that sends a grown-up (through the parental gate) to the app's review page. Without a
/// review page for this build's market it never shows.
class TikoFoodBtnRateUs : public TikoFoodGameButton {
  public:
    void InitGameElement(TikoFoodGameController& gc) override;
    TikoFoodGameButton& Show(bool flag, std::function<void()> onDone = {}, float delay = 0) override;

    /// Whether there is a review page to open.
    static bool HasAddress();
};

}  // namespace Tiko::Food
