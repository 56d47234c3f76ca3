#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Event.h"
#include "core/ObservableTimer.h"
#include "food/IGameElement.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "tween/InterpolationFloat.h"

namespace Platform {
class Image;
class Text;
}  // namespace Platform
namespace Velto {
class VLocaleSystem;
}

namespace Tiko::IceCream {

/// The verdict badge, good or fantastic: it swings in from one side, rests in the middle and swings
/// out on the other.
class ZeliGamePopStatus : public Platform::Component, public Tiko::Food::IGameElement {
  public:
    // --- configured
    Platform::Image* imgStatus = nullptr;
    std::shared_ptr<const Platform::Sprite> sprGood;
    std::shared_ptr<const Platform::Sprite> sprFantastic;
    /// An optional word on the badge, in the player's language.
    Platform::Text* txtStatus = nullptr;
    std::string localeGood = "verdict_good";
    std::string localeFantastic = "verdict_fantastic";
    /// Seconds the badge rests in the middle.
    float durationStay = 2;

    /// In, a rest, out; then onDone, and the badge hides.
    void Show(float duration, bool isFantastic, std::function<void()> onDone = {});
    /// Swings the badge to local x (its height stays) along a low arc.
    void Move(float duration, float x, std::function<void()> onDone = {});

    void PreInitGameElement(Tiko::Food::TikoFoodGameController&) override {}
    /// Remembers where the badge waits: the side it enters from.
    void InitGameElement(Tiko::Food::TikoFoodGameController& gc) override;
    void UpdateGameElement(float dt) override;

    float StartX() const { return _startX; }
    bool IsBusy() const { return _twShow.has_value() || _delay.has_value(); }

  private:
    std::optional<Velto::Tween::InterpolationFloat> _twShow;
    std::optional<Velto::Chrono::ObservableTimer> _delay;
    float _startX = 0;
    Velto::VLocaleSystem* _locale = nullptr;
};

}  // namespace Tiko::IceCream
