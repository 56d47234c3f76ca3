#pragma once

#include <memory>
#include <string>

#include "food/TikoFoodGameBowlMixBase.h"
#include "tween/InterpolationFloat.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tiko::Food {

/// A liquid layer: a sprite that fades in when its ingredient is poured.
class TikoFoodGameBowlMixLiquid : public TikoFoodGameBowlMixBase {
  public:
    std::string id;
    /// Opacity once shown.
    float targetAlpha = 1;
    /// Seconds before the fade starts.
    float delay = 0;

    std::string Id() const override { return id; }
    /// Shows the node transparent, then fades to targetAlpha after delay; done at the end.
    void Mix(float duration) override;
    /// Finds its renderer and hides the layer.
    void InitMix(TikoFoodGameBowl& bowl) override;
    void UpdateMix(float dt) override;

    bool IsFading() const { return _twShow != nullptr; }

  private:
    Platform::SpriteRenderer* _renderer = nullptr;
    std::unique_ptr<Velto::Tween::InterpolationFloat> _twShow;
};

}  // namespace Tiko::Food
