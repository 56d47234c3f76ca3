#include "locale/TikoSettingsBtnLanguage.h"

#include "core/Configured.h"
#include "platform/ui/Graphic.h"

namespace Tiko {

void TikoSettingsBtnLanguage::InitBtnToggle(const Platform::Camera* camera, bool defaultState) {
    InitTappable(camera);
    IsSelected = Velto::VObservable<bool>(defaultState);
    ShowCheck(defaultState);
    _check = IsSelected.Subscribe([this](bool selected) { ShowCheck(selected); });
    if (!_pressScaled) {
        AddScaleListener(0.9f, 1.0f);
        _pressScaled = true;
    }
    // Selecting rather than flipping: a flip would untick the language in use on a second tap and leave
    // the panel showing no language at all while the texts stay in that one.
    _release = OnEndInside += [this](const Platform::PointerEvent&) { IsSelected.Next(true); };
}

void TikoSettingsBtnLanguage::ShowCheck(bool selected) {
    if (VELTO_CONFIGURED(imgCheck)) imgCheck->SetEnabled(selected);
}

}  // namespace Tiko
