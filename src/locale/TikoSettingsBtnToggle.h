#pragma once

#include <memory>

#include "core/Event.h"
#include "core/VObservable.h"
#include "input/VTappableUI.h"
#include "platform/render/Sprite.h"

namespace Platform {
class Image;
}

namespace Tiko {

/// An on/off button of the settings panel: every completed tap flips it and shows the matching picture.
class TikoSettingsBtnToggle : public Velto::TwoDee::VTappableUI {
  public:
    Velto::VObservable<bool> IsOn{false};
    std::shared_ptr<const Platform::Sprite> sprOn;
    std::shared_ptr<const Platform::Sprite> sprOff;

    /// Enables the button in the given state. Subscribe to IsOn afterwards: it starts afresh here.
    void InitBtnToggle(const Platform::Camera* camera, bool defaultState);
    /// Shows sprOn or sprOff; a picture that did not load leaves the one shown before.
    void Refresh();

  private:
    Platform::Image* _img = nullptr;
    Velto::ScopedSubscription _release;
    bool _pressScaled = false;
};

}  // namespace Tiko
