#pragma once

#include "food/TikoFoodGameFryingIngredBase.h"

namespace Tiko::Food {

/// A solid ingredient: it flies into the pan and shows its cooked look.
class TikoFoodGameFryingIngred : public TikoFoodGameFryingIngredBase {
  public:
    void MoveToPan(TikoFoodGameFryingPan& pan, std::function<void()> onDone) override;
    /// In the pan at once, cooked, out of the finger's reach.
    void ForceDone() override;
};

}  // namespace Tiko::Food
