#pragma once

#include <functional>

#include "core/Event.h"
#include "input/VTappableUI.h"

namespace Tiko {

/// The HUD's plain button: shrinks a little while pressed and acts on a release over itself.
class TikoBtnBase : public Velto::TwoDee::VTappableUI {
  public:
    /// Enables the button; onTap runs on every release inside it. Calling it again replaces the action
    /// rather than adding a second one, so a page that re-initialises its buttons never double-fires.
    void InitBtn(const Platform::Camera* camera, std::function<void()> onTap);

  private:
    Velto::ScopedSubscription _onTap;
    bool _hasScaleListener = false;
};

}  // namespace Tiko
