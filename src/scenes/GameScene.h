#pragma once

#include "platform/scene/World.h"

namespace Scenes {

/// The "Game" scene: the kitchen, the page-change cover, the frame's buttons, the caption, the panda
/// and the three pages of one ice cream.
void BuildGame(Platform::World& world);

}  // namespace Scenes
