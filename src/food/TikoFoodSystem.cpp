#include "food/TikoFoodSystem.h"

namespace Tiko::Food {

void TikoFoodSystem::StartSystem(Velto::VEngine& gameEngine) {
    // The frame set-up a food game wants (no vertical sync, 60 frames a second) is the platform's
    // default: the main loop paces frames to the app's target rate with vsync off, and headless runs
    // step with their own dt. Nothing is left to switch here.
    (void)gameEngine;
}

}  // namespace Tiko::Food
