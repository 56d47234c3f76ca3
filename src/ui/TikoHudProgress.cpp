/*
 * Drives a button's picture, fill and tick from one observable percentage. Fill only changes
 * Percentage; the subscription made in InitProgress passes the new value to Show, which updates
 * the images and reports completion. The pulse started by Fill advances only through
 * UpdateProgress.
 */
#include "ui/TikoHudProgress.h"

#include <algorithm>
#include <utility>

#include "core/Configured.h"
#include "core/MathExtensions.h"
#include "core/NodeExt.h"
#include "core/UiRectExt.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace Tiko {

void TikoHudProgress::SetModel(SpriteModel model) {
    _model = std::move(model);
    if (!imgContent || !_model.sprite) return;
    imgContent->sprite = _model.sprite;
    // Fitting needs the rect that InitProgress stores before it calls SetModel. A 200 by 100
    // button with sizeScale 0.8 gives a limit of 160.
    if (_rt) {
        const Platform::Vec2 size = _rt->Size();
        Velto::ImageExtensions::SetMaxSize(*imgContent, std::max(size.x, size.y) * sizeScale);
    }
}

void TikoHudProgress::InitProgress(SpriteModel model, float initPercentage) {
    _rt = GetNode().Rect();
    SetModel(std::move(model));
    _percentageSub = Percentage.Subscribe([this](float p) { Show(p); });
    Percentage.Next(initPercentage);
}

void TikoHudProgress::Show(float percentage) {
    if (VELTO_CONFIGURED(imgFilled))
        imgFilled->fillAmount = Velto::MathExtensions::Clamp(percentage, 0.0f, 1.0f);
    const bool complete = percentage >= 1;
    if (VELTO_CONFIGURED(imgTick)) imgTick->GetNode().SetActive(complete);
    if (complete) IsComplete.Next(true);
}

void TikoHudProgress::Fill(float amount) {
    // The sum may pass 1: 0.75 plus 0.5 stores 1.25, while Show clamps the drawn fill to 1.
    Percentage.Next(Percentage.Value() + amount);
    // Replaces a pulse that is still running, so quick fills restart it.
    _twPulse.emplace(Velto::Tween::VTweenFactory::Pulse());
    // The sequence is ours, so its subscription ends with it.
    _twPulse->OnLerp += [this](Platform::Vec2 s) { Velto::TransformExt::SetScale(GetNode(), s.x, s.y); };
}

void TikoHudProgress::UpdateProgress(float dt) {
    if (!_twPulse) return;
    _twPulse->Update(dt);
    if (!_twPulse->IsFinished()) return;
    // The pulse's last value stops short of the rest scale.
    Velto::TransformExt::SetScale(GetNode(), 1);
    _twPulse.reset();
}

}  // namespace Tiko
