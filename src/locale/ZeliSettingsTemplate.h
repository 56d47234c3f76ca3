#pragma once

#include "platform/scene/NodeTemplate.h"

namespace Tiko::IceCream {

/// The settings system node of the ice-cream game: an overlay canvas drawn over the scenes (and under
/// the loading covers) holding the settings button in the top right corner and the hidden settings
/// panel with the sound and music toggles and a flag per shipped language. Belongs in the engine's
/// system templates after the locale and audio systems.
Platform::NodeTemplate ZeliSettingsTemplate();

}  // namespace Tiko::IceCream
