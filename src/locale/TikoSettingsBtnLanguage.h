#pragma once

#include <string>

#include "core/Event.h"
#include "core/VObservable.h"
#include "input/VTappableUI.h"

namespace Platform {
class Image;
}

namespace Tiko {

/// One language of the settings panel (a flag), ticked while it is the chosen one. A completed tap
/// selects it; tapping the language already chosen keeps it chosen.
class TikoSettingsBtnLanguage : public Velto::TwoDee::VTappableUI {
  public:
    Velto::VObservable<bool> IsSelected{false};
    /// Language code, as the locale files name it.
    std::string id;
    /// The tick, shown while selected.
    Platform::Image* imgCheck = nullptr;

    /// Enables the button in the given state. Subscribe to IsSelected afterwards: it starts afresh here.
    void InitBtnToggle(const Platform::Camera* camera, bool defaultState);

  private:
    void ShowCheck(bool selected);

    Velto::ScopedSubscription _check;
    Velto::ScopedSubscription _release;
    bool _pressScaled = false;
};

}  // namespace Tiko
