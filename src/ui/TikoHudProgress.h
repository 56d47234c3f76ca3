#pragma once

#include <optional>
#include <string>

#include "core/Event.h"
#include "core/VObservable.h"
#include "platform/scene/Component.h"
#include "tween/VTweenFactory.h"
#include "ui/SpriteModel.h"

namespace Platform {
class Image;
class UIRect;
}  // namespace Platform

namespace Tiko {

/// A progress button: a picture with a fill that grows with Percentage and a tick once it is
/// complete (at 1 or more).
class TikoHudProgress : public Platform::Component {
  public:
    /// Told true on every percentage of 1 or more, so a button filled again reports again.
    Velto::VObservable<bool> IsComplete{false};
    /// 1 is complete; not clamped.
    Velto::VObservable<float> Percentage{0.0f};

    /// Its fill amount shows the percentage.
    Platform::Image* imgFilled = nullptr;
    /// Shown once complete.
    Platform::Image* imgTick = nullptr;
    /// The picture.
    Platform::Image* imgContent = nullptr;
    /// The picture's larger side, as a share of the button's larger side.
    float sizeScale = 0.8f;

    const std::string& Id() const { return _model.id; }
    const SpriteModel& Model() const { return _model; }
    /// Shows the model's picture, fitted to the button; a model without a sprite keeps the picture.
    void SetModel(SpriteModel model);

    void InitProgress(SpriteModel model, float initPercentage);
    /// Adds amount to the percentage and gives the button a little pulse.
    void Fill(float amount);
    void UpdateProgress(float dt);

  private:
    void Show(float percentage);

    Platform::UIRect* _rt = nullptr;
    SpriteModel _model;
    std::optional<Velto::Tween::VTweenFactory::Vec2Sequence> _twPulse;
    Velto::ScopedSubscription _percentageSub;
};

}  // namespace Tiko
