#pragma once

#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace Tiko::Food {
class TikoFoodGameBowl;
}
namespace Tiko::IceCream {
class ZeliGameController;
class ZeliGameCreamIngredMixable;
class ZeliGamePageMixing;
}  // namespace Tiko::IceCream
namespace Velto::TwoDee {
class VParticlePool;
}

namespace Scenes {

/// What of the "Game" scene the mixing page hangs on.
struct MixingPageParts {
    Platform::World& world;
    /// The pages' root; the page goes first under it and the flavour strip next to it.
    Platform::Node& pages;
    /// The HUD canvas: the Next button and the second-flavour question.
    Platform::Node& hud;
    Velto::TwoDee::VParticlePool& particles;
    /// Its render camera set.
    Tiko::IceCream::ZeliGameController& controller;
};

/// What the rest of the scene wires to.
struct MixingPage {
    Tiko::IceCream::ZeliGamePageMixing& page;
    Tiko::Food::TikoFoodGameBowl& bowl;
    /// The cream mixed in the bowl; it moves on into the ice machine.
    Tiko::IceCream::ZeliGameCreamIngredMixable& cream;
};

/// The mixing page of the "Game" scene: the bowl with its liquids, stirred base and cream, the four
/// containers, the spoon, the hand mixer, the flavour strip, the Next button, the question for a
/// second flavour, and the page's effects.
MixingPage BuildMixingPage(const MixingPageParts& parts);

}  // namespace Scenes
