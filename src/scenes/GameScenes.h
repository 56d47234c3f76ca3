#pragma once

#include <string>

#include "platform/scene/NodeTemplate.h"
#include "platform/scene/SceneManager.h"

namespace Scenes {

/// What the command line presets for the game's systems before the first scene starts.
struct LaunchOptions {
    /// "make" or "decorate"; empty keeps the game's default.
    std::string mode;
};
/// Read when the engine's systems start; set it before the first scene loads.
void SetLaunchOptions(LaunchOptions options);

/// The engine node with every app-wide system of the game, in start order.
Platform::NodeTemplate EngineTemplate();

/// Registers the game's scenes in build order: the intro first.
void RegisterScenes(Platform::SceneManager& scenes);

}  // namespace Scenes
