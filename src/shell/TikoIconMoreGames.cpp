/*
 * Runs a panel on four independent motions, a slide, a wobble, a countdown and a fade, each held
 * in an optional that is filled while the motion is wanted. The other methods only set motions up;
 * Update steps them and starts what follows, so a finished slide in leads to the wobble and a
 * finished countdown to the next app. Init has to come first, because it fills the app list, finds
 * the rect that the slide moves and arms the countdown.
 */
#include "shell/TikoIconMoreGames.h"

#include "core/Configured.h"
#include "core/ISceneStarter.h"
#include "core/VEngine.h"
#include "locale/VLocaleSystem.h"
#include "platform/io/Resources.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "shell/TikoLinks.h"
#include "shell/TikoPlatformChecker.h"
#include "ui/TikoParentalGate.h"

namespace Tiko {

TikoIconMoreGames& TikoIconMoreGames::Init(Velto::ISceneStarter& sceneStarter) {
    if (auto* engine = sceneStarter.Engine()) _locale = engine->GetSystem<Velto::VLocaleSystem>(false);
    // Apps configured beforehand win; the links file is consulted only for an empty list.
    if (models.empty()) models = LinkedApps();
    _rt = GetNode().Rect();
    if (_rt) _rt->SetAnchoredPosition(hidePos);
    GetNode().SetActive(false);
    if (txtAd) {
        if (auto label = _locale ? _locale->GetText("promo_ad") : std::nullopt) txtAd->text = *label;
        txtAd->GetNode().SetActive(TikoPlatformChecker().IsGoogle());
    }
    // Armed while the panel is still inactive, so the countdown starts to run down only once Show
    // has activated it.
    ScheduleAutoNext();
    return *this;
}

void TikoIconMoreGames::Show(bool flag, std::function<void()> onDone) {
    // Nothing to show, or already out of sight: an inactive panel never steps, so a slide would
    // never end.
    if ((flag && models.empty()) || (!flag && !GetNode().ActiveSelf())) {
        // The callback runs here, before Show returns, so a caller waiting on it still goes on.
        if (onDone) onDone();
        return;
    }
    if (flag) {
        GetNode().SetActive(true);
        Render();
    }
    const Platform::Vec2 from = flag ? hidePos : showPos;
    const Platform::Vec2 to = flag ? showPos : hidePos;
    // With hidePos (0, -200), showPos (0, 0) and controlPos (50, 0) the midpoint is (0, -100) and
    // the curve bends towards (50, -100).
    const Platform::Vec2 control = (from + to) * 0.5f + controlPos;
    _bezier.emplace(from, to, control, durationMove);
    _bezier->Cur += [this](Platform::Vec2 p) {
        if (_rt) _rt->SetAnchoredPosition(p);
    };
    _slideFlag = flag;
    // A Show during a running slide replaces the curve, the flag and this callback together; the
    // earlier callback is then not called.
    _slideDone = std::move(onDone);
}

void TikoIconMoreGames::Render() {
    const AppModel* model = CurModel();
    if (!model) return;
    if (txtDesc) {
        const auto localized = _locale ? _locale->GetText(model->desc) : std::nullopt;
        txtDesc->text = localized.value_or(model->desc);
    }
    if (imgIcon && model->sprite) imgIcon->sprite = model->sprite;
    // Made transparent at once, so the new text and icon are not drawn opaque before the first
    // fade step.
    SetAlpha(0);
    _twFade.emplace(Velto::Tween::Timing(durationFade, Velto::Tween::Easing::Linear), 0.0f, 1.0f, true);
    _twFade->OnLerp += [this](float a) { SetAlpha(a); };
}

void TikoIconMoreGames::SetNextModel() {
    // One app: nothing to cycle through, it stays.
    if (models.size() > 1) AdvanceModel();
}

void TikoIconMoreGames::AdvanceModel() {
    // Wraps round: with three apps, index 2 gives (2 + 1) % 3 = 0. The empty case is split off
    // because a remainder by zero is undefined.
    _curModelIdx = models.empty() ? 0 : (_curModelIdx + 1) % static_cast<int>(models.size());
    Render();
    ScheduleAutoNext();
}

void TikoIconMoreGames::ScheduleAutoNext() {
    _nextDue = false;
    _delayer.emplace(delayShowNext);
    // Only raises a flag. Advancing from here would replace _delayer, and so destroy the timer
    // while its own event is still running.
    _delayer->OnDone += [this] { _nextDue = true; };
}

void TikoIconMoreGames::Shake() {
    // One round waits 1.5 seconds, then swings between -2 and 2 degrees. Update calls Shake again
    // when a round has finished, which makes the wobble recur.
    _twShake.emplace(Velto::Tween::VSmoothPingPong::InitOptions{.Delay = 1.5f, .Value = 0},
                     Velto::Tween::PingPongOptions{.From = -2, .To = 2, .Duration = 0.2f, .Count = 4});
    _twShake->Current += [this](float degrees) { GetNode().SetLocalRotation(degrees); };
}

void TikoIconMoreGames::OnPointerClick(const Platform::PointerEvent&) {
    const AppModel* model = CurModel();
    if (!model) return;
    TikoParentalGate::Open(model->Url().Get());
    // Moves on only after the shown app's address has been handed over. With several apps this
    // also restarts the countdown, so the next one gets its full time.
    SetNextModel();
}

std::vector<TikoIconMoreGames::AppModel> TikoIconMoreGames::LinkedApps() {
    std::vector<AppModel> apps;
    const TikoLinks* links = TikoLinks::Find();
    if (!links) return apps;
    for (const TikoLinkApp& app : links->Model().apps) {
        // Tests the address of the running market alone: an app with just a googleUrl is left out
        // of an iOS build.
        if (!TikoLinks::IsOpenable(
                TikoPlatformDependentString(app.iosUrl, app.googleUrl, app.amazonUrl).Get()))
            continue;
        std::shared_ptr<const Platform::Sprite> sprite;
        if (!app.icon.empty()) sprite = Platform::Resources::LoadSprite(app.icon);
        // Covers both an app that names no icon and one whose icon did not load.
        if (!sprite) sprite = Platform::Resources::LoadSprite(kPlaceholderIcon);
        apps.push_back({.id = app.id,
                        .desc = app.desc,
                        .sprite = std::move(sprite),
                        .iosUrl = app.iosUrl,
                        .googleUrl = app.googleUrl,
                        .amazonUrl = app.amazonUrl});
    }
    return apps;
}

// The models are public and may shrink after the index was set, hence the range check. The pointer
// leads into the vector and holds only until that vector changes.
const TikoIconMoreGames::AppModel* TikoIconMoreGames::CurModel() const {
    if (_curModelIdx < 0 || _curModelIdx >= static_cast<int>(models.size())) return nullptr;
    return &models[static_cast<std::size_t>(_curModelIdx)];
}

void TikoIconMoreGames::Update(float dt) {
    // Every motion is dropped here, after its step, never from inside its own end.
    if (_bezier && !_bezier->Update(dt)) {
        _bezier.reset();
        // Moved out and cleared before it runs, since the callback may call Show and store a new
        // one.
        auto done = std::move(_slideDone);
        _slideDone = nullptr;
        GetNode().SetActive(_slideFlag);
        if (_slideFlag) Shake();
        if (done) done();
    }
    if (_twShake) {
        _twShake->Update(dt);
        if (_twShake->IsFinished()) Shake();
    }
    if (_delayer) {
        _delayer->UpdateTimer(dt);
        if (_nextDue) {
            _nextDue = false;
            // Dropped before SetNextModel, which arms a fresh timer when there are several apps.
            // With a single app none is armed and the cycling ends.
            _delayer.reset();
            SetNextModel();
        }
    }
    if (_twFade && !_twFade->Run(dt)) _twFade.reset();
}

void TikoIconMoreGames::SetAlpha(float alpha) {
    if (VELTO_CONFIGURED(txtDesc)) txtDesc->color.a = alpha;
    if (VELTO_CONFIGURED(imgIcon)) imgIcon->color.a = alpha;
}

}  // namespace Tiko
