/*
 * Collects the screens and screen objects under its node, then switches screens by id and reports
 * each step through OnShow and OnHide. SwitchView does the checking and ShowView the work, keeping
 * _showings in step. InitScreenManager has to run first, since lookups and updates use the lists
 * it fills.
 */
#include "ui/VScreenManager.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/scene/Node.h"

namespace Velto::UI {

void VScreenManager::InitScreenManager(ISceneStarter& sceneStarter) {
    for (VScreen* screen : GetNode().GetComponentsInChildren<VScreen>(true)) {
        screen->InitScreen(sceneStarter, *this);
        // The first screen with an id wins. A later one has been initialised but stays out of
        // _ordered, so it is neither updated nor switched here.
        if (!_screens.emplace(screen->id, screen).second) {
            Platform::Log::Error("VScreenManager: a second screen uses the id \"" + screen->id + "\"");
            continue;
        }
        _ordered.push_back(screen);
    }
    for (IScreenObject* obj : GetNode().GetComponentsInChildren<IScreenObject>(true)) {
        if (std::find(_screenObjects.begin(), _screenObjects.end(), obj) != _screenObjects.end()) continue;
        obj->InitScreenObject(*this);
        _screenObjects.push_back(obj);
    }
    for (VScreen* screen : _ordered) {
        // Default screens send OnShow events like any other; the rest are deactivated without
        // OnHide.
        if (screen->isDefault)
            ShowView(*screen, true);
        else
            screen->SetIsVisible(false);
    }
}

void VScreenManager::UpdateScreenManager(float dt) {
    for (IScreenObject* obj : _screenObjects) obj->UpdateScreenObject(dt);
    for (VScreen* screen : _ordered) screen->UpdateScreen(dt);
}

VScreen* VScreenManager::Find(const std::string& screenId) const {
    auto it = _screens.find(screenId);
    return it == _screens.end() ? nullptr : it->second;
}

bool VScreenManager::IsTransitioning() const {
    return std::any_of(_ordered.begin(), _ordered.end(), [](const VScreen* s) { return s->IsTransitioning; });
}

bool VScreenManager::SwitchView(const std::string& viewId, bool flag) {
    if (IsTransitioning()) return false;
    VScreen* screen = Find(viewId);
    if (!screen) return false;
    if (screen->IsVisible() == flag) return false;
    // The old screen's hide is only started here. If it animates, the new screen comes in
    // meanwhile, and DidHide may follow WillShow.
    if (flag && !isStackable && !_showings.empty()) ShowView(*_showings.back(), false);
    ShowView(*screen, flag);
    return true;
}

void VScreenManager::ShowView(VScreen& screen, bool flag) {
    // Copied into the callbacks, which an animated screen may call many frames later.
    const std::string id = screen.id;
    if (flag) {
        OnShow(ShowEv(id, ShowState::WillShow));
        screen.SetShow(true, [this, id] { OnShow(ShowEv(id, ShowState::DidShow)); });
        // SwitchView judges by the node's active flag, so a screen deactivated directly may still
        // be listed; this keeps it from being listed twice.
        if (std::find(_showings.begin(), _showings.end(), &screen) == _showings.end())
            _showings.push_back(&screen);
    } else {
        OnHide(HideEv(id, HideState::WillHide));
        screen.SetShow(false, [this, id] { OnHide(HideEv(id, HideState::DidHide)); });
        std::erase(_showings, &screen);
    }
}

}  // namespace Velto::UI
