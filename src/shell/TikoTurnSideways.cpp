#include "shell/TikoTurnSideways.h"

#include "core/Configured.h"
#include "core/VEngine.h"
#include "locale/TikoLocaleText.h"
#include "locale/VLocaleSystem.h"
#include "platform/App.h"
#include "platform/scene/Node.h"

namespace Tiko {

void TikoTurnSideways::InitSystem() {
    Platform::App* app = Platform::App::Current();
    if (!app) return;
    // The app holds the game while upright, so no frame update would show or hide the cover: it
    // follows the screen's turns as they come.
    _upright = app->OnUpright += [this](bool upright) { Apply(upright); };
    Apply(app->IsUpright());
}

void TikoTurnSideways::StartSystem(Velto::VEngine& engine) {
    if (VELTO_CONFIGURED(label)) label->InitLocaleText(engine.GetSystem<Velto::VLocaleSystem>(false));
}

bool TikoTurnSideways::IsShowing() const {
    return GetNode().ActiveSelf();
}

void TikoTurnSideways::Apply(bool upright) {
    GetNode().SetActive(upright);
}

}  // namespace Tiko
