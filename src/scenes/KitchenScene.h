#pragma once

#include "platform/scene/World.h"

namespace Scenes {

/// The "Kitchen" scene: the food library's kitchen tools, one page each (chopping board, grater,
/// dough with rolling pin and peel, frying pan on a stove), a hint finger and a Next button.
void BuildKitchen(Platform::World& world);

}  // namespace Scenes
