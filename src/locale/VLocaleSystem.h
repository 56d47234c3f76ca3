#pragma once

#include <string>

#include "core/ISystem.h"
#include "locale/VLocale.h"

namespace Velto {

/// The app-wide home of the game's texts: loads the locale files when the engine initialises its systems
/// and answers GetText for the whole run. The settings system switches `SelectedLang`.
class VLocaleSystem : public VLocale, public ISystem {
  public:
    /// The language shown until the settings say otherwise, and the one every missing text falls back to.
    std::string defaultLang = "en";

    void InitSystem() override { InitLocaleManager(defaultLang); }
    void StartSystem(VEngine&) override {}
    void UpdateSystem(float) override {}
};

}  // namespace Velto
