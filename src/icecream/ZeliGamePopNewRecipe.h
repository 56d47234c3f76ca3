#pragma once

#include <functional>
#include <optional>

#include "food/IGameElement.h"
#include "food/recipes/TikoRecipeUnlockStatus.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "tween/InterpolationFloat.h"

namespace Platform {
class CanvasGroup;
class Text;
}  // namespace Platform
namespace Velto {
class VLocaleSystem;
}

namespace Tiko::IceCream {

class ZeliGamePopRecipeBook;

/// The recipe's name on the verdict panel and, for a discovery, the banner that goes into the book and
/// comes back.
class ZeliGamePopNewRecipe : public Platform::Component, public Tiko::Food::IGameElement {
  public:
    // --- configured
    /// The recipe's name.
    Platform::Text* txtDesc = nullptr;
    Platform::CanvasGroup* cgBannerNewRecipe = nullptr;
    ZeliGamePopRecipeBook* recipeBook = nullptr;

    /// Shows the name. A discovery goes into the book first (onAddedToBook once it is counted), then the
    /// book fades and the banner comes back; onDone after that, or at once for a known recipe.
    void Show(const Tiko::Food::TikoRecipeUnlockStatus& stat, std::function<void()> onDone = {},
              std::function<void()> onAddedToBook = {});
    /// The banner rises into its place, fading in and growing to full size.
    void ShowBanner(std::function<void()> onDone = {});

    void PreInitGameElement(Tiko::Food::TikoFoodGameController&) override {}
    /// Empties the name and remembers where the banner belongs.
    void InitGameElement(Tiko::Food::TikoFoodGameController& gc) override;
    void UpdateGameElement(float dt) override;

    bool IsBusy() const { return _tw.has_value(); }

  private:
    std::optional<Velto::Tween::InterpolationFloat> _tw;
    Platform::Vec3 _initBannerPos;
    Velto::VLocaleSystem* _locale = nullptr;
};

}  // namespace Tiko::IceCream
