/*
 * Slides and fades an alert panel in and out with one progress value running from 0 to 1. `Show`
 * and `Hide` start `_twShow`; `UpdateSystem` then advances it and hands the progress to `Apply`,
 * which sets alpha and position together. `_goingIn` gives the direction and, once the slide ends,
 * becomes `_isShowing`.
 */
#include "ui/TikoAlertSystem.h"

#include "core/Configured.h"
#include "core/VEngine.h"
#include "locale/VLocaleSystem.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "tween/VBezierCurve.h"

namespace Tiko {

using Platform::Vec2;

void TikoAlertSystem::StartSystem(Velto::VEngine& gameEngine) {
    _locale = gameEngine.GetSystem<Velto::VLocaleSystem>(false);
    SetPanelVisible(false);
    if (VELTO_CONFIGURED(viewGroup)) viewGroup->alpha = 0;
    if (VELTO_CONFIGURED(panelContent)) panelContent->SetAnchoredPosition(kHiddenPos);
}

void TikoAlertSystem::UpdateSystem(float dt) {
    if (!_twShow) return;
    _twShow->Run(dt);
    // Applied before the finish check, so the closing progress still reaches the panel before the
    // tween is dropped.
    Apply(_twShow->Time().Value());
    if (_twShow->IsPlaying()) return;
    SetPanelVisible(_goingIn);
    _isShowing = _goingIn;
    _twShow.reset();
}

TikoAlertSystem& TikoAlertSystem::Show(Type type) {
    // `_isShowing` turns true only when the slide in ends, so a running tween has to be tested as
    // well.
    if (IsAnimating() || _isShowing) return *this;
    // The first matching entry wins; with no match the previous icon and colour stay.
    for (const IconModel& icon : icons) {
        if (icon.type != type) continue;
        if (VELTO_CONFIGURED(imgIcon)) imgIcon->sprite = icon.sprite;
        if (VELTO_CONFIGURED(imgBtn)) imgBtn->color = icon.color;
        break;
    }
    SetPanelVisible(true);
    Animate(true);
    return *this;
}

TikoAlertSystem& TikoAlertSystem::Hide() {
    if (_isShowing && !IsAnimating()) Animate(false);
    return *this;
}

TikoAlertSystem& TikoAlertSystem::SetTitle(const std::string& text) {
    if (VELTO_CONFIGURED(txtTitle)) txtTitle->text = text;
    return *this;
}

TikoAlertSystem& TikoAlertSystem::SetLocaleTitle(const std::string& titleId) {
    return SetTitle(Localised(titleId));
}

TikoAlertSystem& TikoAlertSystem::SetDesc(const std::string& text) {
    if (VELTO_CONFIGURED(txtDesc)) txtDesc->text = text;
    return *this;
}

TikoAlertSystem& TikoAlertSystem::SetLocaleDesc(const std::string& descId) {
    return SetDesc(Localised(descId));
}

std::string TikoAlertSystem::Localised(const std::string& id) const {
    return _locale ? _locale->GetText(id).value_or("") : "";
}

void TikoAlertSystem::Animate(bool in) {
    _goingIn = in;
    _twShow.emplace(0.0f, 1.0f, kDuration);
    // Sets the starting pose at once, without waiting for the next update.
    Apply(0);
}

void TikoAlertSystem::Apply(float t) {
    if (VELTO_CONFIGURED(viewGroup)) viewGroup->alpha = _goingIn ? t : 1 - t;
    VELTO_REQUIRE(panelContent);
    const Vec2 from = _goingIn ? kHiddenPos : Vec2{0, 0};
    const Vec2 to = _goingIn ? Vec2{0, 0} : kHiddenPos;
    // The arc leans right on the way in and left on the way out, so the panel swings rather than slides.
    const Vec2 control{(from.x + to.x) / 2 + (_goingIn ? 50.0f : -50.0f), (from.y + to.y) / 2 + 100};
    // On the way in the control point is (50, -50), so at t = 0.5 the panel is at (25, -100); the
    // way out mirrors x.
    panelContent->SetAnchoredPosition(Velto::Tween::VBezierCurve::Quadratic(from, control, to, t));
}

void TikoAlertSystem::SetPanelVisible(bool visible) {
    if (VELTO_CONFIGURED(viewGroup)) viewGroup->GetNode().SetActive(visible);
}

}  // namespace Tiko
