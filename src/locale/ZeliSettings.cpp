/*
 * After the base start, listens for scene changes and switches the btnSettings node off for
 * kGameScene, on otherwise; until the first change this handler leaves it alone.
 */
#include "locale/ZeliSettings.h"

#include "core/StringExt.h"
#include "core/VEngine.h"
#include "input/VTappableUI.h"
#include "platform/scene/Node.h"

namespace Tiko::IceCream {

void ZeliSettings::StartSystem(Velto::VEngine& engine) {
    TikoSettings::StartSystem(engine);
    _changeScene = engine.OnChangeScene += [this](const Velto::ChangeSceneEv& ev) {
        if (!btnSettings) return;
        const bool inGame = Velto::StringExt::CompareStandard(ev.SceneName(), kGameScene);
        btnSettings->GetNode().SetActive(!inGame);
    };
}

}  // namespace Tiko::IceCream
