#pragma once

#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace Tiko::Food {
class TikoFoodGameButton;
}
namespace Tiko::IceCream {
class ZeliGamePageDecorate;
class ZeliGameTalkingPanda;
}  // namespace Tiko::IceCream
namespace Velto::TwoDee {
class VParticlePool;
}

namespace Scenes {

/// What of the "Game" scene the decorate page hangs on.
struct DecoratePageParts {
    Platform::World& world;
    /// The pages' root; the page goes last under it, its strips after it.
    Platform::Node& pages;
    /// The HUD canvas: Next and restart.
    Platform::Node& hud;
    Velto::TwoDee::VParticlePool& particles;
    /// The frame's home button: it comes back when eating begins.
    Tiko::Food::TikoFoodGameButton& home;
    Tiko::IceCream::ZeliGameTalkingPanda* panda = nullptr;
};

/// The decorate page of the "Game" scene: the cone on its plate with three scoop slots, the cone
/// strip, the ice box and the topping panel along the left edge, the sprinkles' target, the bites,
/// Next and restart.
Tiko::IceCream::ZeliGamePageDecorate& BuildDecoratePage(const DecoratePageParts& parts);

}  // namespace Scenes
