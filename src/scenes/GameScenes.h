#pragma once

#include "platform/NodeTemplate.h"
#include "platform/SceneManager.h"

namespace Scenes {

/// The engine node with every app-wide system of the game, in start order.
Platform::NodeTemplate EngineTemplate();

/// Registers the game's scenes in build order: the intro first.
void RegisterScenes(Platform::SceneManager& scenes);

}  // namespace Scenes
