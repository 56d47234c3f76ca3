#pragma once

namespace Tiko::Food {

class TikoFoodGameController;

/// Every object the game controller drives: food, pages, popups. Found under the controller's root
/// nodes, active or not, and initialised in two passes so that the second can rely on the first.
class IGameElement {
  public:
    virtual ~IGameElement() = default;
    /// First pass; other objects may not be initialised yet.
    virtual void PreInitGameElement(TikoFoodGameController& gc) = 0;
    /// Second pass; every object has had its first pass.
    virtual void InitGameElement(TikoFoodGameController& gc) = 0;
    /// Every frame, whether the object's node or page is shown or not.
    virtual void UpdateGameElement(float dt) = 0;
};

}  // namespace Tiko::Food
