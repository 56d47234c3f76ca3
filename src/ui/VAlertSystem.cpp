#include "ui/VAlertSystem.h"

#include <utility>

#include "core/VEngine.h"

namespace Velto::UI {

void VAlertSystem::StartSystem(VEngine& gameEngine) {
    // The old scene's alert view is gone; dropping its listeners leaves room for the new one only.
    _onChangeScene = gameEngine.OnChangeScene += [this](const ChangeSceneEv& ev) {
        if (ev.IsInitial()) return;
        OnShow.Clear();
        OnHide.Clear();
    };
}

void VAlertSystem::Show(ShowOptions options) {
    _curShowOptions = std::move(options);
    OnShow(*_curShowOptions);
}

void VAlertSystem::Hide() {
    OnHide();
}

}  // namespace Velto::UI
