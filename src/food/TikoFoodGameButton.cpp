/*
 * Slides, wobbles and delays an on-screen button through three independent motion slots, one each
 * for the slide, the wobble and the wait. The public calls only fill a slot; UpdateGameElement
 * steps them and runs the callback of whichever has ended, and those callbacks chain the next
 * action. InitGameElement must come before a slide, because without the UI rect the position is
 * not moved.
 */
#include "food/TikoFoodGameButton.h"

#include "audio/VCoreExtAudio.h"
#include "core/Configured.h"
#include "core/VEngine.h"
#include "food/TikoFoodGameController.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"

namespace Tiko::Food {

using Platform::Vec2;

void TikoFoodGameButton::PreInitGameElement(TikoFoodGameController& gc) {
    (void)gc;
}

void TikoFoodGameButton::InitGameElement(TikoFoodGameController& gc) {
    _rt = GetNode().Rect();
    if (Velto::VEngine* engine = gc.Engine()) _sfx = Velto::VCoreExt::GetSfxManager(*engine);
}

void TikoFoodGameButton::UpdateGameElement(float dt) {
    // Update returns true while the curve is still running, so it is negated to tell the slot that
    // the slide is over.
    if (auto done = _bezier.Step([dt](Slide& s) { return !s.curve.Update(dt); })) {
        // A hidden button is switched off only now, after sliding out, and before onDone so the
        // callback finds the node in its final state.
        GetNode().SetActive(done->flag);
        if (done->onDone) done->onDone();
    }
    if (auto done = _pingPong.Step([dt](Wobble& w) {
            w.pingPong.Update(dt);
            return w.pingPong.IsFinished();
        })) {
        // Set upright before onDone, which may start the next wobble.
        GetNode().SetLocalRotation(0);
        if (done->onDone) done->onDone();
    }
    if (auto done = _delay.Step([dt](Wait& w) { return !w.timer.UpdateTimer(dt); }))
        if (done->onDone) done->onDone();
}

TikoFoodGameButton& TikoFoodGameButton::OnTap(std::function<void()> onTap) {
    VELTO_REQUIRE(btn, *this);
    btn->OnClick.Clear();
    // sfxTap is read at the tap, so a later change of it takes effect. An empty onTap leaves a
    // button that only plays its sound.
    btn->OnClick += [this, onTap = std::move(onTap)] {
        if (_sfx && !sfxTap.empty()) _sfx->PlaySound(sfxTap);
        if (onTap) onTap();
    };
    return *this;
}

TikoFoodGameButton& TikoFoodGameButton::RemoveTapListeners() {
    if (VELTO_CONFIGURED(btn)) btn->OnClick.Clear();
    return *this;
}

TikoFoodGameButton& TikoFoodGameButton::Show(bool flag, std::function<void()> onDone, float delay) {
    if (delay > 0) {
        StartWait(delay, [this, flag, onDone = std::move(onDone)]() mutable {
            StartSlide(flag, std::move(onDone));
        });
        return *this;
    }
    StartSlide(flag, std::move(onDone));
    return *this;
}

TikoFoodGameButton& TikoFoodGameButton::ShowThenOnTap(std::function<void()> onTap) {
    // An action left from before would otherwise answer taps during the slide.
    RemoveTapListeners();
    // The action is attached by the slide's end callback, so it depends on UpdateGameElement being
    // called until then.
    return Show(true, [this, onTap = std::move(onTap)]() mutable { OnTap(std::move(onTap)); });
}

TikoFoodGameButton& TikoFoodGameButton::RemoveTapListenersAndHide(std::function<void()> onDone) {
    RemoveTapListeners();
    return Show(false, std::move(onDone));
}

TikoFoodGameButton& TikoFoodGameButton::Shake(int loopCount, float duration, float rotation,
                                              std::function<void()> onDone) {
    Velto::Tween::PingPongOptions options;
    options.From = -rotation;
    options.To = rotation;
    options.Duration = duration;
    options.Delay = 0;
    options.Count = loopCount;
    Wobble& wobble =
        _pingPong.Emplace(Velto::Tween::VSmoothPingPong::InitOptions{0, 0}, options, std::move(onDone));
    // The check keeps a wobble that is no longer the slot's current one from turning the node.
    wobble.pingPong.Current += [this, &wobble](float degrees) {
        if (_pingPong.IsCurrent(wobble)) GetNode().SetLocalRotation(degrees);
    };
    return *this;
}

TikoFoodGameButton& TikoFoodGameButton::ShakeInfinitely(float duration, float rotation, float delay) {
    // Wait and swing take turns: the wait's end starts one swing, and the swing's end calls this
    // method again with the same values.
    StartWait(delay, [this, duration, rotation, delay] {
        Shake(1, duration, rotation,
              [this, duration, rotation, delay] { ShakeInfinitely(duration, rotation, delay); });
    });
    return *this;
}

void TikoFoodGameButton::StartSlide(bool flag, std::function<void()> onDone) {
    if (flag) GetNode().SetActive(true);
    // Starting from the present position lets a button called back halfway turn round without a
    // jump.
    const Vec2 from = _rt ? _rt->AnchoredPosition() : Vec2{0, 0};
    const Vec2 to = flag ? showPos : hidePos;
    // The control point lies near the start and a little aside, which bends the path: from (0, 0)
    // to (100, 0) it is (20, -10).
    const Vec2 control = from + (to - from) * 0.1f + Vec2{10, -10};
    Slide& slide = _bezier.Emplace(from, to, control, durationMove, flag, std::move(onDone));
    slide.curve.Cur += [this, &slide](Vec2 p) {
        if (_bezier.IsCurrent(slide) && _rt) _rt->SetAnchoredPosition(p);
    };
}

void TikoFoodGameButton::StartWait(float seconds, std::function<void()> then) {
    _delay.Emplace(seconds, std::move(then));
}

}  // namespace Tiko::Food
