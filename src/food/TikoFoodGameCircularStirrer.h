#pragma once

#include "food/TikoFoodGameStirrerBase.h"

namespace Tiko::Food {

/// Turns the tool about the stirrer's centre so it points at the finger.
class TikoFoodGameCircularStirrer : public TikoFoodGameStirrerBase {
  protected:
    /// A finger straight above the centre gives 0 degrees, one to the right 270.
    void SetDragPos(Platform::Vec2 pos) override;
};

}  // namespace Tiko::Food
