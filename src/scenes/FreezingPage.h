#pragma once

#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace Platform {
class Camera;
}
namespace Tiko::Food {
class TikoFoodGameIceMachine;
}
namespace Tiko::IceCream {
class ZeliGameController;
class ZeliGameCreamIngredMixable;
class ZeliGamePageFreezing;
}  // namespace Tiko::IceCream
namespace Velto::TwoDee {
class VParticlePool;
}

namespace Scenes {

/// What of the "Game" scene the freezing page hangs on.
struct FreezingPageParts {
    Platform::World& world;
    /// The pages' root; the page goes after what is under it already.
    Platform::Node& pages;
    Platform::Camera& camera;
    Velto::TwoDee::VParticlePool& particles;
    /// The verdict panel's canvas is added to its root objects.
    Tiko::IceCream::ZeliGameController& controller;
    /// The cream mixed on the first page; it moves into the machine.
    Tiko::IceCream::ZeliGameCreamIngredMixable& mixedCream;
};

/// What the rest of the scene wires to.
struct FreezingPage {
    Tiko::IceCream::ZeliGamePageFreezing& page;
    Tiko::Food::TikoFoodGameIceMachine& machine;
    /// What moves of the machine: it comes in and goes out with it.
    Platform::Node& machineBody;
};

/// The freezing page of the "Game" scene: the ice machine with its drum, lamps, switch and frost, the
/// page's effects, and the verdict panel on its own canvas above the HUD.
FreezingPage BuildFreezingPage(const FreezingPageParts& parts);

}  // namespace Scenes
