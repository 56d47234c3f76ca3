/*
 * Connects the widgets of the settings panel to a TikoSettings controller and moves the panel in
 * and out. InitView has to run first: it stores the controller the handlers use, prepares the
 * labels, makes and places the language buttons and subscribes to the controls, so that a tap
 * travels through a button's observable to the controller. Show puts a tween into _twShow,
 * UpdateView advances it, and Place writes each step's opacity and position. The presence of that
 * tween is also what marks the panel as moving.
 */
#include "locale/TikoSettingsView.h"

#include <algorithm>
#include <utility>

#include "core/Configured.h"
#include "core/StringExt.h"
#include "input/VTappableUI.h"
#include "locale/TikoLocaleText.h"
#include "locale/TikoSettings.h"
#include "locale/TikoSettingsBtnLanguage.h"
#include "locale/TikoSettingsBtnToggle.h"
#include "locale/VLocaleSystem.h"
#include "platform/base/Log.h"
#include "platform/net/UrlOpener.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeTemplate.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIRect.h"
#include "tween/VBezierCurve.h"

namespace Tiko {

TikoSettingsView& TikoSettingsView::InitView(TikoSettings& controller) {
    _controller = &controller;
    // Handlers of an earlier InitView must go first, or one tap on a plain button would run both
    // the old and the new one.
    _subscriptions.clear();

    for (TikoLocaleText* label : GetNode().GetComponentsInChildren<TikoLocaleText>(true))
        label->InitLocaleText(controller.LocaleSystem);

    // Has to come before the buttons are collected below, so that the new ones are placed,
    // initialised and subscribed like those already there.
    AddLanguageButtons();
    // Codes may be typed by hand in the panel's data and may come back from an older file in another case.
    const std::string saved = Velto::StringExt::Standardize(controller.Language());
    _btnLanguages = GetNode().GetComponentsInChildren<TikoSettingsBtnLanguage>(true);
    PlaceLanguageButtons();
    for (TikoSettingsBtnLanguage* button : _btnLanguages) {
        button->InitBtnToggle(nullptr, Velto::StringExt::Standardize(button->id) == saved);
        _subscriptions.push_back(button->IsSelected.Subscribe([this, button](bool selected) {
            // OnSelectedLang sends false to the other buttons, which lands in this same handler;
            // without the return each unticked button would set its own language.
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
    InitButton(btnClose, [this] { _controller->Hide(); });
    InitButton(btnPrivacy, [this] {
        _controller->PlayTapSound();
        ShowPrivacy(true);
    });
    InitButton(btnPrivacyClose, [this] {
        _controller->PlayTapSound();
        ShowPrivacy(false);
    });
    ShowPrivacy(false);
    return *this;
}

void TikoSettingsView::InitButton(Velto::TwoDee::VTappableUI* button, std::function<void()> onTap) {
    if (!button) return;
    button->InitTappable(nullptr);
    button->AddScaleListener(0.95f, 1.0f);
    _subscriptions.push_back(button->OnEndInside +=
                             [onTap = std::move(onTap)](const Platform::PointerEvent&) { onTap(); });
}

void TikoSettingsView::AddLanguageButtons() {
    if (!buildBtnLanguage || !panel || !_controller->LocaleSystem) return;
    const Velto::VLocale& locale = *_controller->LocaleSystem;
    std::vector<std::string> codes = locale.Languages();
    // The default language leads; the others follow in the order of their codes.
    std::stable_partition(codes.begin(), codes.end(),
                          [&](const std::string& code) { return code == locale.DefaultLang(); });
    // Buttons made by an earlier InitView are found here as well, so running it again adds none
    // for the same codes.
    const auto existing = GetNode().GetComponentsInChildren<TikoSettingsBtnLanguage>(true);
    for (const std::string& code : codes) {
        const bool present = std::any_of(existing.begin(), existing.end(), [&](TikoSettingsBtnLanguage* b) {
            return Velto::StringExt::Standardize(b->id) == Velto::StringExt::Standardize(code);
        });
        if (present) continue;
        const Platform::NodeTemplate button{
            "Flag_" + code, [this, code](Platform::Node& node) { buildBtnLanguage(node, code); }};
        button.Instantiate(panel->GetNode());
    }
}

void TikoSettingsView::PlaceLanguageButtons() {
    if (_btnLanguages.empty() || languagesPerRow <= 0) return;
    const int count = static_cast<int>(_btnLanguages.size());
    // Both divisions round up: first the fewest rows that fit, then an even share per row. With 7
    // buttons and languagesPerRow 5, rows is 2 and perRow is 4, giving rows of 4 and 3. At a
    // spacing of 120 the first row starts at x = -180 and the second at -120, with y at +60 and
    // -60 from the centre.
    const int rows = (count + languagesPerRow - 1) / languagesPerRow;
    const int perRow = (count + rows - 1) / rows;
    for (int i = 0; i < count; ++i) {
        Platform::UIRect* rect = _btnLanguages[static_cast<std::size_t>(i)]->GetNode().Rect();
        if (!rect) continue;
        const int row = i / perRow;
        const int inRow = std::min(perRow, count - row * perRow);
        const float x =
            (static_cast<float>(i % perRow) - static_cast<float>(inRow - 1) * 0.5f) * languageSpacing.x;
        const float y = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * languageSpacing.y;
        rect->SetAnchoredPosition({languagesCentre.x + x, languagesCentre.y + y});
    }
}

void TikoSettingsView::ShowPrivacy(bool flag) {
    if (!privacyPage || !panel) return;
    // Sets every child, so ShowPrivacy(false) also switches on a child that other code had hidden.
    for (const auto& child : panel->GetNode().Children())
        child->SetActive(child.get() == privacyPage ? flag : !flag);
}

bool TikoSettingsView::IsPrivacyShown() const {
    return privacyPage && privacyPage->ActiveSelf();
}

void TikoSettingsView::Show(bool flag, std::function<void()> onDone) {
    // A call dropped here raises no event, and its onDone never runs.
    if (IsAnimating()) return;
    OnStartShow(flag);
    if (flag) {
        // Hiding leaves the privacy page as it was, so a panel closed on that page would otherwise
        // open on it again.
        ShowPrivacy(false);
        GetNode().SetActive(true);
    }

    const Platform::Vec2 from = flag ? kHiddenPos : kShownPos;
    const Platform::Vec2 to = flag ? kShownPos : kHiddenPos;
    // The control point sits kArcHeight above the midpoint: between y = -300 and -30 that is -165
    // + 100 = -65, the same in both directions.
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
    // Dropping the tween drops its OnDone handler too, so a Show cut short here never reports its
    // end.
    _twShow.reset();
    Place(0.0f, kHiddenPos);
    GetNode().SetActive(false);
}

void TikoSettingsView::UpdateView(float dt) {
    // Nothing else advances the tween: without these calls a started Show would stay unfinished
    // and block later ones.
    if (_twShow) _twShow->Run(dt);
}

void TikoSettingsView::PrivacyPolicy() {
    if (openLink && !urlPrivacyPolicy.empty()) openLink(urlPrivacyPolicy);
}

void TikoSettingsView::OnSelectedLang(TikoSettingsBtnLanguage& button) {
    for (TikoSettingsBtnLanguage* other : _btnLanguages)
        if (other != &button) other->IsSelected.Next(false);
}

void TikoSettingsView::Place(float alpha, Platform::Vec2 position) {
    if (VELTO_CONFIGURED(canvasGroup)) canvasGroup->alpha = alpha;
    if (VELTO_CONFIGURED(panel)) panel->SetAnchoredPosition(position);
}

}  // namespace Tiko
