#pragma once

#include <string_view>

#include "core/Event.h"
#include "locale/TikoSettings.h"

namespace Tiko::IceCream {

/// The ice-cream game's settings: the settings button stays out of the way while a game is played.
class ZeliSettings : public TikoSettings {
  public:
    /// The scene in which the settings button is hidden.
    static constexpr std::string_view kGameScene = "Game";

    /// The base start, then the settings button follows every scene change: hidden in "Game", shown
    /// everywhere else.
    void StartSystem(Velto::VEngine& engine) override;

  private:
    Velto::ScopedSubscription _changeScene;
};

}  // namespace Tiko::IceCream
