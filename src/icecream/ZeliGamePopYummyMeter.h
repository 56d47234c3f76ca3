#pragma once

#include <functional>
#include <optional>

#include "food/IGameElement.h"
#include "platform/scene/Component.h"
#include "tween/InterpolationFloat.h"

namespace Platform {
class Image;
}

namespace Tiko::IceCream {

/// The yummy meter: a bar that fills up to the verdict.
class ZeliGamePopYummyMeter : public Platform::Component, public Tiko::Food::IGameElement {
  public:
    // --- configured
    /// Drawn by its fill amount.
    Platform::Image* imgBar = nullptr;
    /// Seconds from empty to the verdict.
    float durationFill = 1.5f;

    /// Fills the bar from empty to amount (0..1); onDone once it is there.
    void Fill(float amount, std::function<void()> onDone = {});

    void PreInitGameElement(Tiko::Food::TikoFoodGameController&) override {}
    /// Empties the bar.
    void InitGameElement(Tiko::Food::TikoFoodGameController& gc) override;
    void UpdateGameElement(float dt) override;

    bool IsFilling() const { return _twFill.has_value(); }

  private:
    std::optional<Velto::Tween::InterpolationFloat> _twFill;
};

}  // namespace Tiko::IceCream
