#pragma once

#include <functional>
#include <string>

#include "food/TikoFoodGameElementBase.h"

namespace Platform {
class Node;
}

namespace Tiko::Food {

/// A peel that slides under the dough and carries it away.
class TikoFoodGameDoughPeel : public TikoFoodGameElementBase {
  public:
    bool IsPaddling = false;

    Platform::Node* dough = nullptr;
    float durationMove = 2;
    std::string sfxPaddleDone;

    /// Slides to the dough (wherever it is meanwhile) and takes it on; nothing while sliding.
    void Paddle(std::function<void()> onDone = {});
};

}  // namespace Tiko::Food
