#pragma once

#include <string>

#include "food/TikoFoodSystem.h"
#include "icecream/Constants.h"

namespace Tiko::IceCream {

/// The ice-cream game's app-wide system: the mode chosen in the menu, kept across games so that a
/// restart replays the same mode, and whether the menu has greeted the player yet.
class ZeliSystem : public Tiko::Food::TikoFoodSystem {
  public:
    std::string SelectedMode{Constants::ModeMake};
    bool HasInit = false;

    void StartSystem(Velto::VEngine& gameEngine) override { TikoFoodSystem::StartSystem(gameEngine); }
};

}  // namespace Tiko::IceCream
