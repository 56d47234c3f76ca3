/*
 * Keeps an on/off flag and its picture in step: a completed tap sends the flipped value through
 * IsOn, then Refresh picks the sprite.
 */
#include "locale/TikoSettingsBtnToggle.h"

#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"

namespace Tiko {

void TikoSettingsBtnToggle::InitBtnToggle(const Platform::Camera* camera, bool defaultState) {
    InitTappable(camera);
    _img = GetNode().GetComponent<Platform::Image>();
    IsOn = Velto::VObservable<bool>(defaultState);
    if (!_pressScaled) {
        AddScaleListener(0.9f, 1.0f);
        _pressScaled = true;
    }
    // Assigning over _release drops the handler of an earlier init; two handlers would flip IsOn
    // twice per tap.
    _release = OnEndInside += [this](const Platform::PointerEvent&) {
        // Observers first: the settings apply the change before the picture follows it.
        IsOn.Next(!IsOn.Value());
        Refresh();
    };
    Refresh();
}

void TikoSettingsBtnToggle::Refresh() {
    if (!_img) return;
    const auto& sprite = IsOn.Value() ? sprOn : sprOff;
    if (sprite) _img->sprite = sprite;
}

}  // namespace Tiko
