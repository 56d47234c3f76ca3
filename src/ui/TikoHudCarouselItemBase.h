#pragma once

#include <optional>
#include <string>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "tween/InterpolationFloat.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tiko {

class TikoHudCarousel;

/// An item of a carousel. The carousel shows it, slides it to its slot and passes taps on; derived
/// items decide what a tap does (reporting it through the carousel's OnTapItem, say).
class TikoHudCarouselItemBase : public Platform::Component {
  public:
    std::string id;
    /// The hit area.
    Platform::SpriteRenderer* boundRenderer = nullptr;

    bool IsSnapping() const { return _twSnap.has_value(); }
    /// World x and y.
    Platform::Vec2 Position() const;
    /// Keeps the depth.
    void SetPosition(Platform::Vec2 pos);
    /// Where the last snap was sent.
    float LastPosX() const { return _lastPosX; }

    virtual void OnTap() = 0;
    /// A finger went down on the carousel; isInside tells whether it landed on this item. The item
    /// stops sliding: from now on it follows the finger.
    virtual void OnFocus(bool isInside);
    /// Moves the item deltaX along the world x axis.
    virtual void OnDrag(float deltaX);
    /// Slides the world x in a straight line to x; a duration of 0 or less puts it there at once.
    virtual void SnapTo(float x, float duration);
    virtual void InitItem(TikoHudCarousel& controller);
    /// Advances the slide.
    virtual void UpdateItem(float dt);

  protected:
    TikoHudCarousel* Controller() const { return _controller; }

  private:
    TikoHudCarousel* _controller = nullptr;
    float _lastPosX = 0;
    std::optional<Velto::Tween::InterpolationFloat> _twSnap;
};

}  // namespace Tiko
