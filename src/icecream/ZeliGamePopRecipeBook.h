#pragma once

#include <functional>
#include <optional>

#include "core/ObservableTimer.h"
#include "food/IGameElement.h"
#include "platform/scene/Component.h"
#include "tween/InterpolationFloat.h"
#include "tween/VTweenFactory.h"

namespace Platform {
class CanvasGroup;
class Text;
}  // namespace Platform
namespace Tiko::Food {
class TikoFoodRecipeSystem;
}

namespace Tiko::IceCream {

/// The little recipe book of the verdict panel: the new recipe's banner flies into its counter, which
/// ticks up by one.
class ZeliGamePopRecipeBook : public Platform::Component, public Tiko::Food::IGameElement {
  public:
    // --- configured
    /// The banner that flies into the counter.
    Platform::CanvasGroup* cgBannerNewRecipe = nullptr;
    Platform::CanvasGroup* cgBook = nullptr;
    /// "found/all".
    Platform::Text* txtCount = nullptr;
    /// Seconds of the banner's flight.
    float durationMove = 1;
    /// Seconds of the book's fade.
    float durationHide = 0.3f;

    /// Shows the count before this discovery, flies the banner in, pulses the counter and shows the
    /// new count; then onDone.
    void Show(std::function<void()> onDone = {});
    /// Fades the book out after delay seconds.
    void Hide(float delay, std::function<void()> onDone = {});

    void PreInitGameElement(Tiko::Food::TikoFoodGameController&) override {}
    void InitGameElement(Tiko::Food::TikoFoodGameController& gc) override;
    void UpdateGameElement(float dt) override;

    bool IsBusy() const { return _tw.has_value() || _pulser.has_value() || _delay.has_value(); }

  private:
    void Pulse(std::function<void()> onDone);

    Tiko::Food::TikoFoodRecipeSystem* _recipeSys = nullptr;
    std::optional<Velto::Tween::InterpolationFloat> _tw;
    std::optional<Velto::Tween::VTweenFactory::Vec2Sequence> _pulser;
    std::function<void()> _pulseDone;
    std::optional<Velto::Chrono::ObservableTimer> _delay;
};

}  // namespace Tiko::IceCream
