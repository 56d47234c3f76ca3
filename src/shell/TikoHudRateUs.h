#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "input/VTappableUI.h"
#include "tween/VSmoothPingPong.h"

namespace Tiko {

/// The menu's rate-us button: it wobbles now and then, and a tap sends a grown-up (through the
/// parental gate) to the app's review page in this build's market. Without a review page it hides.
class TikoHudRateUs : public Velto::TwoDee::VTappableUI {
  public:
    /// A tap asked to open this address (the gate still decides).
    Velto::Event<const std::string&> OnOpen;
    /// Degrees of the wobble either way.
    float shakeRotation = 5;

    void InitTappable(const Platform::Camera* camera) override;
    void Shake();

    bool IsShaking() const { return _pingPong.has_value(); }

  protected:
    void Update(float dt) override;

  private:
    std::optional<Velto::Tween::VSmoothPingPong> _pingPong;
    std::vector<Velto::ScopedSubscription> _subscriptions;
};

}  // namespace Tiko
