#pragma once

#include "platform/scene/World.h"

namespace Scenes {

/// The "Menu" scene: the parlour's front with the two big ways to play, the recipe book, the red
/// panda and the decorations that fly in.
void BuildMenu(Platform::World& world);

}  // namespace Scenes
