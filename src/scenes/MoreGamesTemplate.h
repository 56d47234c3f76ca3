#pragma once

#include "platform/scene/NodeTemplate.h"

namespace Tiko::IceCream {
class ZeliMoreGames;
}

namespace Scenes {

/// The ice-cream scenes' cross-promotion panel (a ZeliMoreGames on a UI rect anchored to the bottom
/// left of its canvas, 300 x 330 units), showing the apps of the links file unless its `models` are set
/// before Init. Place it under a canvas and call Init(sceneStarter), then Show(true) when it should slide in;
/// with no apps it stays hidden.
Platform::NodeTemplate MoreGamesPanelTemplate();
/// A copy of that panel under parent.
Tiko::IceCream::ZeliMoreGames& MakeMoreGamesPanel(Platform::Node& parent);

/// The shared twin (a TikoIconMoreGames), the same look; a single app is shown once and stays.
Platform::NodeTemplate IconMoreGamesTemplate();

}  // namespace Scenes
