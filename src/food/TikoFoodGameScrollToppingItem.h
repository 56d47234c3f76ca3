#pragma once

#include <memory>
#include <vector>

#include "food/TikoFoodGameElementBase.h"
#include "platform/base/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "tween/MotionSlot.h"
#include "tween/VTweenFactory.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tiko::Food {

/// One topping of the library's strip: its thumbnail, and the pictures it puts on the food in turn.
/// Needs a sprite renderer on its node.
class TikoFoodGameScrollToppingItem : public Platform::Component {
  public:
    /// Shows the thumbnail and keeps the pictures to place.
    void InitItem(std::shared_ptr<const Platform::Sprite> sprThumb,
                  std::vector<std::shared_ptr<const Platform::Sprite>> sprImg);
    /// Whether a world point lies in the thumbnail's bounds, at its own depth.
    bool ShouldFocus(Platform::Vec2 worldPos) const;
    /// Back in the strip after being pulled out: the next picture is up, with a pulse.
    void Respawn();
    /// Advances the pulse.
    void UpdateItem(float dt);

    /// The picture the next pull places; none without pictures.
    std::shared_ptr<const Platform::Sprite> SpriteImg() const;
    int CurContentIdx() const { return _curContentIdx; }
    bool IsPulsing() const { return static_cast<bool>(_tw); }
    Platform::SpriteRenderer* Renderer() const { return _renderer; }

  private:
    using Pulse = Velto::Tween::VTweenFactory::Vec2Sequence;

    Platform::SpriteRenderer* _renderer = nullptr;
    Velto::Tween::MotionSlot<Pulse> _tw;
    int _curContentIdx = 0;
    Platform::Vec2 _restScale{1, 1};
    std::vector<std::shared_ptr<const Platform::Sprite>> _contents;
};

}  // namespace Tiko::Food
