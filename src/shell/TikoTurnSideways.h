#pragma once

#include "core/ISystem.h"
#include "core/VObservable.h"
#include "platform/scene/Component.h"

namespace Tiko {

class TikoLocaleText;

/// Asks for the screen to be turned sideways while it stands upright: a cover over everything with a
/// picture of a turning phone and one sentence in the chosen language. The app holds the game still
/// meanwhile; once the screen is landscape the cover goes and the game carries on. The node is a
/// canvas drawn above every other.
class TikoTurnSideways : public Platform::Component, public Velto::ISystem {
  public:
    // --- configured
    /// The sentence; it follows the chosen language.
    TikoLocaleText* label = nullptr;

    void InitSystem() override;
    void StartSystem(Velto::VEngine& engine) override;
    void UpdateSystem(float) override {}

    bool IsShowing() const;

  private:
    void Apply(bool upright);

    Velto::ScopedSubscription _upright;
};

}  // namespace Tiko
