#pragma once

#include "platform/scene/Component.h"

namespace Platform {
class Camera;
class SpriteRenderer;
}  // namespace Platform

namespace Tiko {

/// Scales a world sprite so it covers the whole view of the camera (backgrounds), once at start.
class TikoSRFitToCamera : public Platform::Component {
  public:
    /// renderer: the sprite to scale; the node's own when not given.
    explicit TikoSRFitToCamera(Platform::SpriteRenderer* renderer = nullptr) : _renderer(renderer) {}

    Platform::Camera* renderCamera = nullptr;

    void Fit();

  protected:
    void Started() override;

  private:
    Platform::SpriteRenderer* _renderer = nullptr;
};

}  // namespace Tiko
