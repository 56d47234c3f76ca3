#include "locale/TikoSettingsView.h"

#include <utility>

#include "core/StringExt.h"
#include "input/VTappableUI.h"
#include "locale/TikoLocaleText.h"
#include "locale/TikoSettings.h"
#include "locale/TikoSettingsBtnLanguage.h"
#include "locale/TikoSettingsBtnToggle.h"
#include "locale/VLocaleSystem.h"
#include "platform/CanvasGroup.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/UIRect.h"
#include "platform/UrlOpener.h"
#include "tween/VBezierCurve.h"

namespace Tiko {

TikoSettingsView& TikoSettingsView::InitView(TikoSettings& controller) {
    _controller = &controller;
    _subscriptions.clear();

    for (TikoLocaleText* label : GetNode().GetComponentsInChildren<TikoLocaleText>(true))
        label->InitLocaleText(controller.LocaleSystem);

    // Codes are typed by hand in the panel's data and may come back from an older file in another case.
    const std::string saved = Velto::StringExt::Standardize(controller.Language());
    _btnLanguages = GetNode().GetComponentsInChildren<TikoSettingsBtnLanguage>(true);
    for (TikoSettingsBtnLanguage* button : _btnLanguages) {
        button->InitBtnToggle(nullptr, Velto::StringExt::Standardize(button->id) == saved);
        _subscriptions.push_back(button->IsSelected.Subscribe([this, button](bool selected) {
            if (!selected) return;
            _controller->SetLanguage(button->id);
            OnSelectedLang(*button);
        }));
    }

    if (btnSfx) {
        btnSfx->InitBtnToggle(nullptr, controller.IsSfxOn().Value());
        _subscriptions.push_back(btnSfx->IsOn.Subscribe([this](bool on) { _controller->SetIsSfxOn(on); }));
    }
    if (btnBgm) {
        btnBgm->InitBtnToggle(nullptr, controller.IsBgmOn().Value());
        _subscriptions.push_back(btnBgm->IsOn.Subscribe([this](bool on) { _controller->SetIsBgmOn(on); }));
    }
    if (btnClose) {
        btnClose->InitTappable(nullptr);
        btnClose->AddScaleListener(0.95f, 1.0f);
        _subscriptions.push_back(btnClose->OnEndInside +=
                                 [this](const Platform::PointerEvent&) { _controller->Hide(); });
    }
    return *this;
}

void TikoSettingsView::Show(bool flag, std::function<void()> onDone) {
    if (IsAnimating()) return;
    OnStartShow(flag);
    if (flag) GetNode().SetActive(true);

    const Platform::Vec2 from = flag ? kHiddenPos : kShownPos;
    const Platform::Vec2 to = flag ? kShownPos : kHiddenPos;
    const Platform::Vec2 control{(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f + kArcHeight};
    // The first frame of the motion is already one step in; start from the resting look, not from
    // whatever the panel showed last.
    Place(flag ? 0.0f : 1.0f, from);

    using namespace Velto::Tween;
    _twShow.emplace(Timing(kShowDuration, Easing::Linear), 0.0f, 1.0f);
    _twShow->OnLerp += [this, flag, from, to, control](float t) {
        Place(flag ? t : 1.0f - t, VBezierCurve::Quadratic(from, control, to, t));
    };
    _twShow->OnDone += [this, flag, onDone = std::move(onDone)]() mutable {
        auto done = std::move(onDone);
        // Dropped first, so that whoever hears the end may move the panel again.
        _twShow.reset();
        GetNode().SetActive(flag);
        if (done) done();
        OnEndShow(flag);
    };
    _twShow->Start();
}

void TikoSettingsView::Hide() {
    _twShow.reset();
    Place(0.0f, kHiddenPos);
    GetNode().SetActive(false);
}

void TikoSettingsView::UpdateView(float dt) {
    if (_twShow) _twShow->Run(dt);
}

void TikoSettingsView::PrivacyPolicy() {
    Platform::UrlOpener::Open(urlPrivacyPolicy);
}

void TikoSettingsView::OnSelectedLang(TikoSettingsBtnLanguage& button) {
    for (TikoSettingsBtnLanguage* other : _btnLanguages)
        if (other != &button) other->IsSelected.Next(false);
}

void TikoSettingsView::Place(float alpha, Platform::Vec2 position) {
    if (canvasGroup) canvasGroup->alpha = alpha;
    if (panel) panel->SetAnchoredPosition(position);
}

}  // namespace Tiko
