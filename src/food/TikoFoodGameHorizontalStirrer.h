#pragma once

#include "food/TikoFoodGameStirrerBase.h"

namespace Platform {
class Node;
}

namespace Tiko::Food {

/// Slides the tool left and right between two limits with the finger, tilting it towards the ends.
class TikoFoodGameHorizontalStirrer : public TikoFoodGameStirrerBase {
  public:
    Platform::Node* stirLeftLimit = nullptr;
    Platform::Node* stirRightLimit = nullptr;
    /// Degrees of tilt at either limit: positive at the left, negative at the right.
    float stirRotation = 5;

  protected:
    /// Follows the finger's x only, kept between the limits.
    void SetDragPos(Platform::Vec2 pos) override;
};

}  // namespace Tiko::Food
