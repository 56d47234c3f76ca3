/*
 * Plays the verdict panel as a chain of callbacks: a step starts a tween, a timer or a child
 * element and hands it the next step. UpdateGameElement moves the panel's own tween and timer on,
 * so those stand still unless it is called. The slide, the title's fade and the OK button share
 * one tween slot, and a new tween drops a running one together with its onDone. Start
 * ShowRecipeInfo or ShowOk from the onDone of the step before, not beside it.
 */
#include "icecream/ZeliGamePopInfo.h"

#include <cmath>
#include <utility>

#include "audio/VSfxManager.h"
#include "core/Configured.h"
#include "core/VEngine.h"
#include "food/TikoFoodGameController.h"
#include "icecream/Constants.h"
#include "icecream/ZeliGamePopIngredCombo.h"
#include "icecream/ZeliGamePopNewRecipe.h"
#include "icecream/ZeliGamePopStatus.h"
#include "icecream/ZeliGamePopYummyMeter.h"
#include "locale/VLocaleSystem.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "tween/VTweenFactory.h"

namespace Tiko::IceCream {

namespace {
constexpr float kSlideSeconds = 0.5f;
constexpr Platform::Vec2 kSlideArc{0, 100};
constexpr float kBadgeSeconds = 0.5f;
constexpr float kTitleSeconds = 0.5f;
// Pause between the title being fully visible and the end of ShowRecipeInfo.
constexpr float kDescDelay = 1;
constexpr float kOkSeconds = 0.5f;
constexpr float kFantasticTolerance = 0.000001f;
}  // namespace

void ZeliGamePopInfo::InitGameElement(Tiko::Food::TikoFoodGameController& gc) {
    _sfx = gc.Sfx();
    // Without an engine _localeSys stays null, and ShowTitle then shows the locale id itself.
    if (Velto::VEngine* engine = gc.Engine()) _localeSys = engine->GetSystem<Velto::VLocaleSystem>(false);
    GetNode().SetActive(false);
}

void ZeliGamePopInfo::UpdateGameElement(float dt) {
    if (_tw) _tw->Run(dt);
    if (_timer) _timer->UpdateTimer(dt);
}

void ZeliGamePopInfo::PlaySfx(const std::string& name) const {
    if (_sfx && !name.empty()) _sfx->PlaySound(name);
}

void ZeliGamePopInfo::SetPanelPos(Platform::Vec2 p) {
    if (Platform::UIRect* rt = GetNode().Rect())
        rt->SetAnchoredPosition(p);
    else
        GetNode().SetLocalPosition({p.x, p.y, 0});
}

void ZeliGamePopInfo::StartTween(Velto::Tween::InterpolationFloat tw, std::function<void(float)> step,
                                 std::function<void()> onDone) {
    _tw.emplace(std::move(tw));
    if (step) _tw->OnLerp += std::move(step);
    _tw->OnDone += [this, onDone = std::move(onDone)]() mutable {
        // The reset destroys the tween that owns this lambda and its captures, so onDone is moved
        // to the stack first. The slot is emptied before done runs, because done often starts the
        // next tween in it.
        auto done = std::move(onDone);
        _tw.reset();
        if (done) done();
    };
}

void ZeliGamePopInfo::Show(bool flag, std::function<void()> onDone) {
    if (flag) GetNode().SetActive(true);
    const Platform::Vec2 from = flag ? hidePos : showPos;
    const Platform::Vec2 to = flag ? showPos : hidePos;
    // Until the first step the panel must not flash where it was last.
    SetPanelPos(from);
    StartTween(Velto::Tween::VTweenFactory::BezierMove({
                   .From = from,
                   .To = to,
                   .Duration = kSlideSeconds,
                   .ControlPoint = kSlideArc,
                   .CurPos = [this](Platform::Vec2 p) { SetPanelPos(p); },
               }),
               {}, [this, flag, onDone = std::move(onDone)]() mutable {
                   // On the way out the panel stays active until the slide has ended, or it would
                   // vanish at once instead of sliding.
                   GetNode().SetActive(flag);
                   if (onDone) onDone();
               });
}

void ZeliGamePopInfo::ShowYummyMeter(float amount, std::function<void()> onDone) {
    Show(true, [this, amount, onDone = std::move(onDone)]() mutable {
        if (VELTO_CONFIGURED(combo)) combo->Show();
        PlaySfx(sfxStartFill);
        // With no meter there is nothing to wait for, so onDone follows the slide directly and no
        // badge is shown.
        if (!yummyMeter) {
            if (onDone) onDone();
            return;
        }
        // ShowRecipeInfo switches the meter off, so it has to be switched on again for the next
        // verdict.
        yummyMeter->GetNode().SetActive(true);
        yummyMeter->Fill(amount, [this, amount, onDone = std::move(onDone)]() mutable {
            PlaySfx(sfxEndFill);
            // Compared with a tolerance because a computed float may miss 1 by a hair. 0.9999999
            // still counts as fantastic, while 0.99 is off by 0.01 and gets the good badge, as
            // does 1.1.
            const bool isFantastic = std::fabs(amount - 1.0f) <= kFantasticTolerance;
            PlaySfx(isFantastic ? sfxFantastic : sfxGood);
            if (status)
                status->Show(kBadgeSeconds, isFantastic, std::move(onDone));
            else if (onDone)
                onDone();
        });
    });
}

// Runs name, title, pause, onDone in that order: afterName is handed to newRecipe, or called at
// once when there is none. The title id is copied into the callbacks because stat is a reference
// that may be gone when they run.
void ZeliGamePopInfo::ShowRecipeInfo(const Tiko::Food::TikoRecipeUnlockStatus& stat,
                                     std::function<void()> onDone) {
    if (VELTO_CONFIGURED(yummyMeter)) yummyMeter->GetNode().SetActive(false);
    const std::string title = stat.IsNew ? localeRecipeDiscovered : localeRecipeExist;
    auto afterName = [this, title, onDone = std::move(onDone)]() mutable {
        ShowTitle(
            title,
            [this, onDone = std::move(onDone)]() mutable {
                PlaySfx(sfxShowTitle);
                _timer.emplace(kDescDelay);
                _timer->OnDone += [this, onDone = std::move(onDone)]() mutable {
                    auto done = std::move(onDone);
                    // Played before the reset, since the reset destroys this lambda and the
                    // captured this with it.
                    PlaySfx(sfxShowDesc);
                    _timer.reset();
                    if (done) done();
                };
            },
            kTitleSeconds);
    };
    if (!newRecipe) {
        afterName();
        return;
    }
    newRecipe->Show(stat, std::move(afterName), [this] { PlaySfx(sfxNewRecipe); });
}

void ZeliGamePopInfo::ShowTitle(const std::string& localeId, std::function<void()> onDone, float duration) {
    if (!txtTitle) {
        if (onDone) onDone();
        return;
    }
    txtTitle->text = _localeSys ? _localeSys->GetText(localeId).value_or(localeId) : localeId;
    // Transparent before it is activated, so the text does not flash at full strength before the
    // fade's first step.
    txtTitle->color.a = 0;
    txtTitle->GetNode().SetActive(true);
    StartTween(
        Velto::Tween::InterpolationFloat(0.0f, 1.0f, duration), [this](float a) { txtTitle->color.a = a; },
        std::move(onDone));
}

void ZeliGamePopInfo::ShowOk(std::function<void()> callback, std::function<void()> onDone) {
    PlaySfx(std::string(Constants::SfxShowPopUp));
    // Without a button just onDone runs, and callback is dropped.
    if (!btnOk) {
        if (onDone) onDone();
        return;
    }
    Platform::Node& ok = btnOk->GetNode();
    // The button's position at the call is taken as its resting place, so call this while it
    // stands there. With a target y of 3 it starts at 2 and is at 2.5 when t is 0.5.
    const Platform::Vec3 target = ok.Position();
    const Platform::Vec3 start{target.x, target.y - 1, target.z};
    ok.SetPosition(start);
    ok.SetActive(true);
    StartTween(
        Velto::Tween::InterpolationFloat(0.0f, 1.0f, kOkSeconds),
        [&ok, start, target](float t) {
            ok.SetPosition({start.x, start.y + t * (target.y - start.y), start.z});
        },
        [this, callback = std::move(callback), onDone = std::move(onDone)]() mutable {
            OnOk(std::move(callback));
            if (onDone) onDone();
        });
}

void ZeliGamePopInfo::OnOk(std::function<void()> callback) {
    VELTO_REQUIRE(btnOk);
    // Listeners from an earlier arming go first, so one tap cannot run two callbacks.
    btnOk->OnClick.Clear();
    btnOk->OnClick += [this, callback = std::move(callback)] {
        PlaySfx(std::string(Constants::SfxTap));
        // Copied first: clearing the listeners drops this lambda.
        auto cb = callback;
        if (cb) cb();
        if (VELTO_CONFIGURED(btnOk)) btnOk->OnClick.Clear();
    };
}

}  // namespace Tiko::IceCream
