#pragma once

#include "platform/scene/NodeTemplate.h"

namespace Scenes {

/// The recipe book's system node: an overlay canvas over the scenes' HUD (and under the loading
/// covers) with a dimmed backdrop, the book panel with five rows a page, paging, close and help
/// buttons, and the two help pages. Belongs in the engine's system templates after the recipe system.
Platform::NodeTemplate RecipeBookTemplate();

}  // namespace Scenes
