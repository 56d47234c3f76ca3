#pragma once

#include <optional>

#include "platform/scene/Component.h"
#include "tween/InterpolationFloat.h"

namespace Platform {
class Image;
}

namespace Tiko {

class TikoHudBulletContainer;

/// One bullet of a row (a star, a step done): empty or filled, the filled look fading in and out.
class TikoHudBullet : public Platform::Component {
  public:
    /// The filled look, drawn over the empty one.
    Platform::Image* imgFilled = nullptr;

    /// Shows or hides the bullet; a hidden bullet comes back empty.
    TikoHudBullet& Show(bool flag);
    /// Fades the filled look in (flag) or out over duration; 0 or less switches at once.
    TikoHudBullet& Fill(bool flag, float duration);
    void InitBullet(TikoHudBulletContainer& container);
    void UpdateBullet(float dt);

    TikoHudBulletContainer* Container() const { return _container; }
    /// The filled look is on, or fading in.
    bool IsFilled() const { return _filled; }

  private:
    void SetFilledAlpha(float a);
    void SetFilledVisible(bool visible);

    TikoHudBulletContainer* _container = nullptr;
    std::optional<Velto::Tween::InterpolationFloat> _twFill;
    bool _filled = false;
};

}  // namespace Tiko
