#include "ui/TikoHudPressToTapUI.h"

#include "platform/ui/Graphic.h"

namespace Tiko {

void TikoHudPressToTapUI::InitPress(Velto::ISceneStarter& sceneStarter) {
    TikoHudPressToTap::InitPress(sceneStarter);
    if (!target) return;
    target->fillAmount = 0;
    _progressSub = Progress += [this](float t) {
        target->fillAmount = t;
        target->color = Platform::Color::Lerp(colStart, colEnd, t);
    };
    _resetSub = OnReset += [this] { target->fillAmount = 0; };
}

}  // namespace Tiko
