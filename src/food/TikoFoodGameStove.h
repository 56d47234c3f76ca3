#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/ObservableTimer.h"
#include "core/VObservable.h"
#include "food/TikoFoodGameElementBase.h"
#include "platform/render/Sprite.h"

namespace Platform {
class SpriteRenderer;
}
namespace Velto::TwoDee {
class VParticleObject;
}

namespace Tiko::Food {

/// The hob under the frying pan: a switch, a lamp, and heat a moment after switching on.
class TikoFoodGameStove : public TikoFoodGameElementBase {
  public:
    /// While true the switch does nothing.
    bool Disabled = false;
    Velto::VObservable<bool> IsOn{false};
    /// Heat reached.
    Velto::VObservable<bool> IsHeated{false};

    /// The pan on the hob: the heat rises there.
    Platform::SpriteRenderer* srPan = nullptr;
    Platform::SpriteRenderer* srSwitch = nullptr;
    std::shared_ptr<const Platform::Sprite> sprSwitchOn;
    std::shared_ptr<const Platform::Sprite> sprSwitchOff;
    /// The lamp, faded in while the stove is on.
    Platform::SpriteRenderer* srLedOn = nullptr;
    std::string sfxSwitch;
    std::string particleSwitch;
    std::string particleHeat;
    /// Seconds from switching on to heat.
    float durationHeat = 1;

    TikoFoodGameStove& SetDisabled(bool flag);
    TikoFoodGameStove& Switch(bool flag);
    TikoFoodGameStove& ToggleSwitch() { return Switch(!IsOn.Value()); }
    TikoFoodGameStove& SwitchOn() { return Switch(true); }

    bool HasHeatParticle() const { return _particleHeat != nullptr; }

    /// Base first; the heat follows the pan whenever the stove moves.
    void InitGameElement(TikoFoodGameController& gc) override;
    /// The base motions, then the heating.
    void UpdateGameElement(float dt) override;

  private:
    void ReleaseHeat();

    std::optional<Velto::Chrono::ObservableTimer> _timerDelay;
    Velto::TwoDee::VParticleObject* _particleHeat = nullptr;
    Velto::ScopedSubscription _onMoving;
    Velto::ScopedSubscription _onHeated;
};

}  // namespace Tiko::Food
