#pragma once

#include "core/Event.h"
#include "platform/base/Math.h"
#include "ui/TikoHudPressToTap.h"

namespace Platform {
class Image;
}

namespace Tiko {

/// The hold button with a fill that grows and changes colour as the hold goes on.
class TikoHudPressToTapUI : public TikoHudPressToTap {
  public:
    /// A filled image: its fill amount shows the hold's progress.
    Platform::Image* target = nullptr;
    Platform::Color colStart = Platform::Color::White();
    Platform::Color colEnd = Platform::Color::White();

    void InitPress(Velto::ISceneStarter& sceneStarter) override;

  private:
    Velto::ScopedSubscription _progressSub;
    Velto::ScopedSubscription _resetSub;
};

}  // namespace Tiko
