/*
 * Switches or fades a bullet's filled image: Fill records the wanted state and starts a tween, and
 * UpdateBullet must be called regularly to move it on.
 */
#include "ui/TikoHudBullet.h"

#include "core/Configured.h"
#include "core/UiRectExt.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"

namespace Tiko {

void TikoHudBullet::SetFilledAlpha(float a) {
    if (imgFilled) Velto::ImageExtensions::SetAlpha(*imgFilled, a);
}

void TikoHudBullet::SetFilledVisible(bool visible) {
    if (VELTO_CONFIGURED(imgFilled)) imgFilled->GetNode().SetActive(visible);
}

TikoHudBullet& TikoHudBullet::Show(bool flag) {
    GetNode().SetActive(flag);
    if (!flag) SetFilledAlpha(0);
    return *this;
}

TikoHudBullet& TikoHudBullet::Fill(bool flag, float duration) {
    _filled = flag;
    // Only filling switches the image on here; when emptying, it has to stay active until the fade
    // ends in UpdateBullet.
    if (flag) SetFilledVisible(true);
    const float from = flag ? 0.0f : 1.0f;
    const float to = flag ? 1.0f : 0.0f;
    if (duration <= 0) {
        _twFill.reset();
        SetFilledAlpha(to);
        SetFilledVisible(flag);
        return *this;
    }
    // Applied now, so the old alpha does not show until the first update.
    SetFilledAlpha(from);
    _twFill.emplace(from, to, duration);
    return *this;
}

void TikoHudBullet::InitBullet(TikoHudBulletContainer& container) {
    _container = &container;
}

void TikoHudBullet::UpdateBullet(float dt) {
    if (!_twFill) return;
    _twFill->Run(dt);
    // Written before the IsPlaying check, so the tween's last value is applied too.
    SetFilledAlpha(_twFill->Lerp());
    if (_twFill->IsPlaying()) return;
    _twFill.reset();
    SetFilledVisible(_filled);
}

}  // namespace Tiko
