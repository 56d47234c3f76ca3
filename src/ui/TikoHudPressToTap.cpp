/*
 * Turns a held press into a tap: pointer down scales the node, plays the sound and starts a timer
 * that UpdatePress advances, and OnTap follows when it runs out. Lifting or leaving earlier goes
 * through Reset, which drops the timer.
 */
#include "ui/TikoHudPressToTap.h"

#include "audio/VCoreExtAudio.h"
#include "core/ISceneStarter.h"
#include "core/NodeExt.h"
#include "core/VEngine.h"
#include "platform/scene/Node.h"

namespace Tiko {

void TikoHudPressToTap::InitPress(Velto::ISceneStarter& sceneStarter) {
    if (Velto::VEngine* engine = sceneStarter.Engine()) _sfx = Velto::VCoreExt::GetSfxManager(*engine);
}

void TikoHudPressToTap::UpdatePress(float dt) {
    if (_timer) _timer->UpdateTimer(dt);
}

void TikoHudPressToTap::Reset() {
    _isPressed = false;
    _timer.reset();
    OnReset();
    Velto::TransformExt::SetScale(GetNode(), scaleEnd);
    if (_sfx && !sfxPress.empty()) _sfx->StopAudioByName(sfxPress);
}

void TikoHudPressToTap::OnPointerDown(const Platform::PointerEvent&) {
    _isPressed = true;
    Velto::TransformExt::SetScale(GetNode(), scaleStart);
    if (_sfx) _sfx->PlaySound(sfxPress);
    _timer.emplace(durationPress);
    _timer->Progress += [this](float p) { Progress(p); };
    _timer->OnDone += [this] {
        _timer.reset();
        OnTap();
    };
}

void TikoHudPressToTap::OnPointerUp(const Platform::PointerEvent&) {
    Release();
}

void TikoHudPressToTap::OnPointerExit(const Platform::PointerEvent&) {
    Release();
}

void TikoHudPressToTap::Release() {
    // _isPressed stays set after the tap, so the release still restores the scale; an up that
    // follows an exit does nothing more.
    if (_isPressed) Reset();
}

}  // namespace Tiko
