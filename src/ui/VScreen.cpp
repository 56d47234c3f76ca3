#include "ui/VScreen.h"

#include <utility>

#include "platform/scene/Node.h"

namespace Velto::UI {

bool VScreen::IsVisible() const {
    return GetNode().ActiveSelf();
}

void VScreen::SetIsVisible(bool visible) {
    GetNode().SetActive(visible);
}

void VScreen::InitScreen(ISceneStarter& sceneStarter, VScreenManager& controller) {
    SceneStarter = &sceneStarter;
    _screenManager = &controller;
    // Hidden screens are set up too, so their parts are ready the moment they show.
    _components = GetNode().GetComponentsInChildren<IScreenComponent>(true);
    for (IScreenComponent* c : _components) c->InitScreenComponent(*this);
}

void VScreen::UpdateScreen(float dt) {
    for (IScreenComponent* c : _components) c->UpdateScreenComponent(dt);
}

void VScreen::SetShow(bool flag, std::function<void()> onDone) {
    SetIsVisible(flag);
    if (onDone) onDone();
}

}  // namespace Velto::UI
