#pragma once

#include "core/VObservable.h"

namespace Velto::Audio {

/// The player's sound switches as scene sound players read them. Implemented by an app-wide system and
/// found with the engine's GetSystem.
class ISettingsProvider {
  public:
    virtual ~ISettingsProvider() = default;
    virtual const VObservable<bool>& IsBgmOn() const = 0;
    virtual const VObservable<bool>& IsSfxOn() const = 0;
};

}  // namespace Velto::Audio
