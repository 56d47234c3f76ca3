#pragma once

#include <functional>
#include <string>

#include "core/VObservable.h"
#include "food/TikoFoodGameDraggable.h"
#include "platform/base/Math.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tiko::Food {

/// The chopping board's knife: the finger carries it, and a cut flies it to the slice and brings it
/// down one unit.
class TikoFoodGameKnife : public TikoFoodGameDraggable {
  public:
    struct ChopOptions {
        /// The knife has reached the slice and starts coming down.
        std::function<void()> OnStart;
        /// The knife is down.
        std::function<void()> OnDone;
    };

    Velto::VObservable<bool> IsChopping{false};

    /// The knife seen from the side and from above.
    Platform::SpriteRenderer* sideRenderer = nullptr;
    Platform::SpriteRenderer* topRenderer = nullptr;
    std::string sfxChopStart;
    std::string sfxChopDone;

    TikoFoodGameKnife& SetDisabled(bool flag);
    TikoFoodGameKnife& ShowTop();
    TikoFoodGameKnife& ShowSide();

    /// Flies to pos in duration, then cuts straight down; the finger cannot take it meanwhile. The
    /// knife stays where the cut ended. Nothing while a cut runs.
    void Chop(Platform::Vec2 pos, float duration, ChopOptions options);

  private:
    void Show(bool top);
};

}  // namespace Tiko::Food
