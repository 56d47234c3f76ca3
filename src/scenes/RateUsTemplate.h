#pragma once

#include "platform/scene/NodeTemplate.h"

namespace Tiko {
class TikoHudRateUs;
}

namespace Scenes {

/// The menu's rate-us button (a TikoHudRateUs, 120 x 120 units, anchored to the top left of its
/// canvas). Place it under a canvas and call InitTappable(camera); without a review page for this
/// build's market it hides itself there.
Platform::NodeTemplate RateUsButtonTemplate();
/// A copy of that button under parent.
Tiko::TikoHudRateUs& MakeRateUsButton(Platform::Node& parent);

/// The same button for a food-game page (a TikoFoodBtnRateUs, found and initialised by the page's
/// controller with the other game elements); it starts hidden below the bottom left corner and
/// slides up to (24, 24) with Show(true), unless there is no review page.
Platform::NodeTemplate FoodRateUsButtonTemplate();

}  // namespace Scenes
