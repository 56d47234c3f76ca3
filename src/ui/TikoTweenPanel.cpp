#include "ui/TikoTweenPanel.h"

#include "core/NodeExt.h"
#include "platform/base/Math.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIRect.h"
#include "tween/VBezierCurve.h"

namespace Tiko {

namespace {
// The content rests at 0 and waits 300 units below when hidden.
constexpr float kHiddenY = -300;
constexpr float kDuration = 0.3f;
}  // namespace

TikoTweenPanel::TikoTweenPanel(Platform::CanvasGroup& viewGroup, Platform::UIRect& panelContent)
    : _viewGroup(&viewGroup), _panelContent(&panelContent) {}

void TikoTweenPanel::Show(bool flag) {
    if (_twShow || flag == _isShowing) return;

    const float alphaFrom = flag ? 0.0f : 1.0f;
    const float alphaTo = flag ? 1.0f : 0.0f;
    const Platform::Vec2 from{0, flag ? kHiddenY : 0.0f};
    const Platform::Vec2 to{0, flag ? 0.0f : kHiddenY};
    // Swings out to the right on the way in and to the left on the way out, always bulging upward.
    const Platform::Vec2 mid = (from + to) * 0.5f;
    const Platform::Vec2 control{mid.x + (flag ? 50.0f : -50.0f), mid.y + 100};

    if (flag) Velto::ComponentExt::SetVisible(*_viewGroup, true);
    _viewGroup->alpha = alphaFrom;
    _panelContent->SetAnchoredPosition(from);

    _twShow.emplace(0.0f, 1.0f, kDuration);
    _twShow->OnLerp += [this, alphaFrom, alphaTo, from, to, control](float t) {
        _viewGroup->alpha = alphaFrom + t * (alphaTo - alphaFrom);
        _panelContent->SetAnchoredPosition(Velto::Tween::VBezierCurve::Quadratic(from, control, to, t));
    };
    _twShow->OnDone += [this, flag] {
        _isShowing = flag;
        Velto::ComponentExt::SetVisible(*_viewGroup, flag);
        _twShow.reset();
    };
}

void TikoTweenPanel::Update(float dt) {
    if (_twShow) _twShow->Run(dt);
}

}  // namespace Tiko
