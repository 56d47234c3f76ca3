/*
 * Mirrors the hold's progress in an image by listening to the base button's own Progress and
 * OnReset events.
 */
#include "ui/TikoHudPressToTapUI.h"

#include "core/Configured.h"
#include "platform/ui/Graphic.h"

namespace Tiko {

void TikoHudPressToTapUI::InitPress(Velto::ISceneStarter& sceneStarter) {
    TikoHudPressToTap::InitPress(sceneStarter);
    VELTO_REQUIRE(target);
    target->fillAmount = 0;
    _progressSub = Progress += [this](float t) {
        target->fillAmount = t;
        target->color = Platform::Color::Lerp(colStart, colEnd, t);
    };
    // Clears the fill but keeps the last colour.
    _resetSub = OnReset += [this] { target->fillAmount = 0; };
}

}  // namespace Tiko
