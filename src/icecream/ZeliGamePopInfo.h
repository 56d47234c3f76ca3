#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/Event.h"
#include "core/ObservableTimer.h"
#include "food/IGameElement.h"
#include "food/recipes/TikoRecipeUnlockStatus.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "tween/InterpolationFloat.h"

namespace Platform {
class Button;
class Text;
}  // namespace Platform
namespace Velto {
class VLocaleSystem;
namespace Audio {
class VSfxManager;
}
}  // namespace Velto

namespace Tiko::IceCream {

class ZeliGamePopIngredCombo;
class ZeliGamePopNewRecipe;
class ZeliGamePopStatus;
class ZeliGamePopYummyMeter;

/// The verdict panel after freezing: the flavours, the yummy meter, the good or fantastic badge, and
/// for a recipe its name, the book and an OK button. Every step starts when the one before has ended.
class ZeliGamePopInfo : public Platform::Component, public Tiko::Food::IGameElement {
  public:
    // --- configured
    Platform::Text* txtTitle = nullptr;
    /// Anchored positions of the panel.
    Platform::Vec2 showPos;
    Platform::Vec2 hidePos;
    ZeliGamePopIngredCombo* combo = nullptr;
    ZeliGamePopYummyMeter* yummyMeter = nullptr;
    ZeliGamePopNewRecipe* newRecipe = nullptr;
    ZeliGamePopStatus* status = nullptr;
    /// Answers once per arming.
    Platform::Button* btnOk = nullptr;
    std::string localeRecipeDiscovered = "recipe_discovered";
    std::string localeRecipeExist = "recipe_exist";
    std::string sfxStartFill;
    std::string sfxEndFill;
    std::string sfxGood;
    std::string sfxFantastic;
    std::string sfxShowTitle;
    std::string sfxShowDesc;
    std::string sfxNewRecipe;

    /// Slides in (flag true) or out along an arc; the panel is active only while shown.
    void Show(bool flag, std::function<void()> onDone = {});
    /// Panel in, the flavours, the meter filling to amount, then the badge; onDone after the badge.
    void ShowYummyMeter(float amount, std::function<void()> onDone = {});
    /// The recipe's name (and for a discovery the book and the banner), then the title.
    void ShowRecipeInfo(const Tiko::Food::TikoRecipeUnlockStatus& stat, std::function<void()> onDone = {});
    /// The OK button rises into place; once there its tap runs callback.
    void ShowOk(std::function<void()> callback, std::function<void()> onDone = {});
    /// Replaces OK's listeners with one that plays "tap", runs callback and then removes itself.
    void OnOk(std::function<void()> callback);
    /// The title's text faded in over duration seconds.
    void ShowTitle(const std::string& localeId, std::function<void()> onDone, float duration);

    void PreInitGameElement(Tiko::Food::TikoFoodGameController&) override {}
    /// Takes the texts and the sound player, and hides the panel.
    void InitGameElement(Tiko::Food::TikoFoodGameController& gc) override;
    void UpdateGameElement(float dt) override;

    bool IsAnimating() const { return _tw.has_value() || _timer.has_value(); }

  private:
    void PlaySfx(const std::string& name) const;
    void SetPanelPos(Platform::Vec2 p);
    void StartTween(Velto::Tween::InterpolationFloat tw, std::function<void(float)> step,
                    std::function<void()> onDone);

    Velto::Audio::VSfxManager* _sfx = nullptr;
    Velto::VLocaleSystem* _localeSys = nullptr;
    std::optional<Velto::Tween::InterpolationFloat> _tw;
    std::optional<Velto::Chrono::ObservableTimer> _timer;
};

}  // namespace Tiko::IceCream
