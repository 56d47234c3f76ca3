#pragma once

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Platform {
class Camera;
class SpriteRenderer;
}  // namespace Platform

namespace Tiko {

/// Pins a world sprite to a point of the camera's view (a corner, an edge), once at start, so it
/// stays there whatever the screen's shape.
class TikoSRAnchorToCamera : public Platform::Component {
  public:
    /// renderer: the sprite to place; the node's own when not given.
    explicit TikoSRAnchorToCamera(Platform::SpriteRenderer* renderer = nullptr) : _renderer(renderer) {}

    Platform::Camera* renderCamera = nullptr;
    /// Viewport point, 0..1 across the view.
    Platform::Vec2 screenAnchor{0, 0};
    /// Extra shift in multiples of the sprite's size, to pull it inside the view.
    Platform::Vec2 sizeAnchor{0, 0};

    void Align();

  protected:
    void Started() override;

  private:
    Platform::SpriteRenderer* _renderer = nullptr;
};

}  // namespace Tiko
