/*
 * Fades the page in at an even pace over kFadeDuration: Show makes it clear and starts a tween,
 * and Update steps that tween for as long as it exists.
 */
#include "icecream/ZeliHudHelpPageTwo.h"

#include "core/Configured.h"
#include "platform/ui/CanvasGroup.h"

namespace Tiko::IceCream {

void ZeliHudHelpPageTwo::Show() {
    ZeliHudHelpPageBase::Show();
    if (VELTO_CONFIGURED(cg)) cg->alpha = 0;
    _tw.emplace(Velto::Tween::Timing(kFadeDuration, Velto::Tween::Easing::Linear), 0.0f, 1.0f);
    _tw->OnLerp += [this](float t) {
        if (VELTO_CONFIGURED(cg)) cg->alpha = t;
    };
    _tw->OnDone += [this] { _tw.reset(); };
    _tw->Start();
}

void ZeliHudHelpPageTwo::Update(float dt) {
    if (_tw) _tw->Run(dt);
}

}  // namespace Tiko::IceCream
