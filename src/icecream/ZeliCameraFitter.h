#pragma once

#include "platform/scene/Component.h"

namespace Platform {
class Camera;
}

namespace Tiko::IceCream {

/// Narrows the game camera on phones so that _refWidth world units always fit across the screen;
/// iOS tablets get their own fixed size.
class ZeliCameraFitter : public Platform::Component {
  public:
    float _refWidth = 32;

    void Created() override;
    /// Applies the fit to the camera of this node; also run at creation.
    void Fit();

  private:
    Platform::Camera* _camera = nullptr;
};

}  // namespace Tiko::IceCream
