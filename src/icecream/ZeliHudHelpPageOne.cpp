/*
 * Plays a help page's entrance: each picture has its own tween step that grows it from nothing to
 * full size, with an optional sound when the step ends.
 */
#include "icecream/ZeliHudHelpPageOne.h"

#include "audio/VSfxManager.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"

namespace Tiko::IceCream {

namespace {
void SetScale(Platform::Image& img, float s) {
    img.GetNode().SetLocalScale({s, s, 1});
}
}  // namespace

void ZeliHudHelpPageOne::Show() {
    ZeliHudHelpPageBase::Show();
    using Velto::Tween::InterpolationFloat;
    std::vector<InterpolationFloat> steps;
    steps.reserve(animImgs.size());
    for (Platform::Image* img : animImgs) {
        if (img) SetScale(*img, 0);
        // A missing picture still gets a step, so one index fits steps, pictures and sounds alike.
        steps.emplace_back(0.0f, 1.0f, kPopDuration);
    }
    _tw.emplace(std::move(steps));
    auto& built = _tw->Steps();
    for (std::size_t i = 0; i < built.size(); ++i) {
        Platform::Image* img = animImgs[i];
        if (img) built[i].OnLerp += [img](float t) { SetScale(*img, t); };
        built[i].OnDone += [this, i] {
            // The sound list may be shorter than the picture list, or have blanks; those steps end
            // silently.
            if (i < sfxAnimShow.size() && !sfxAnimShow[i].empty() && _sfx) _sfx->PlaySound(sfxAnimShow[i]);
        };
    }
    _tw->OnDone += [this] { _tw.reset(); };
}

void ZeliHudHelpPageOne::Update(float dt) {
    if (_tw) _tw->Update(dt);
}

}  // namespace Tiko::IceCream
