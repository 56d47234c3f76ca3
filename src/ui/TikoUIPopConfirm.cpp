/*
 * Slides a yes/no popup between hidePos and showPos and wires its two buttons. Show places the
 * popup at the start of the path and creates the move, which advances only through UpdatePopUp;
 * its end sets the node's active flag and then calls onDone. Yes and No add listeners that pile
 * up, so a reused popup is rewired as Reset().Yes(a).No(b).
 */
#include "ui/TikoUIPopConfirm.h"

#include <utility>

#include "audio/VCoreExtAudio.h"
#include "core/Configured.h"
#include "core/ISceneStarter.h"
#include "core/VEngine.h"
#include "locale/VLocaleSystem.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "tween/VTweenFactory.h"

namespace Tiko {

using Velto::Tween::VTweenFactory;

void TikoUIPopConfirm::Init(Velto::ISceneStarter& sceneStarter) {
    // Without an engine both pointers stay null: taps are then silent and the question is empty.
    if (Velto::VEngine* engine = sceneStarter.Engine()) {
        _sfx = Velto::VCoreExt::GetSfxManager(*engine);
        _locale = engine->GetSystem<Velto::VLocaleSystem>(true);
    }
    _rt = GetNode().Rect();
    if (VELTO_CONFIGURED(txtContent))
        txtContent->text = _locale ? _locale->GetText(locTextId).value_or("") : "";
}

void TikoUIPopConfirm::Show(bool flag, std::function<void()> onDone) {
    Platform::Node& node = GetNode();
    // The node stays active until a slide out ends, so Show(true) during one is ignored, while
    // Show(false) during a slide in starts out from showPos, wherever the popup is.
    if (node.ActiveSelf() == flag) return;
    if (flag) node.SetActive(true);
    if (!_rt) _rt = node.Rect();

    const Platform::Vec2 from = flag ? hidePos : showPos;
    const Platform::Vec2 to = flag ? showPos : hidePos;
    // The first step comes a frame later; until then the popup must not flash where it last was.
    Place(from);
    VTweenFactory::BezierMoveOptions options{
        .From = from,
        .To = to,
        .Duration = durationShow,
        .ControlPoint = {50, 50},
        .CurPos = [this](Platform::Vec2 p) { Place(p); },
        .OnDone =
            [this, flag, onDone = std::move(onDone)]() mutable {
                // Moved into a local first, since this callback's captures may be destroyed
                // together with the move that reset() drops.
                auto done = std::move(onDone);
                GetNode().SetActive(flag);
                // Dropped before onDone, so that onDone may start the next slide.
                _twMove.reset();
                if (done) done();
            },
    };
    _twMove.emplace(VTweenFactory::BezierMove(std::move(options)));
}

TikoUIPopConfirm& TikoUIPopConfirm::Yes(std::function<void()> onTap) {
    Answer(btnYes, sfxYes, std::move(onTap));
    return *this;
}

TikoUIPopConfirm& TikoUIPopConfirm::No(std::function<void()> onTap) {
    Answer(btnNo, sfxNo, std::move(onTap));
    return *this;
}

void TikoUIPopConfirm::Answer(Platform::Button* button, const std::string& sfx, std::function<void()> onTap) {
    if (!button) return;
    // sfx is held by reference, so pass a member such as sfxYes, not a temporary; a name changed
    // later is used from the next tap on.
    _answers.push_back(button->OnClick += [this, &sfx, onTap = std::move(onTap)] {
        if (_sfx) _sfx->PlaySound(sfx);
        if (onTap) onTap();
    });
}

TikoUIPopConfirm& TikoUIPopConfirm::Reset() {
    if (VELTO_CONFIGURED(btnYes)) btnYes->OnClick.Clear();
    if (VELTO_CONFIGURED(btnNo)) btnNo->OnClick.Clear();
    _answers.clear();
    return *this;
}

void TikoUIPopConfirm::UpdatePopUp(float dt) {
    if (_twMove) _twMove->Run(dt);
}

void TikoUIPopConfirm::Place(Platform::Vec2 pos) {
    if (_rt) _rt->SetAnchoredPosition(pos);
}

}  // namespace Tiko
