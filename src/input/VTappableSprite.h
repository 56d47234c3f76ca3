#pragma once

#include "input/VTappable.h"

namespace Platform {
class SpriteRenderer;
}

namespace Velto::TwoDee {

/// A tappable world object shaped by the picture it shows, for pieces whose collider is made larger
/// than the art to be easy to grab.
class VTappableSprite : public VTappable {
  public:
    void InitTappable(const Platform::Camera* camera) override;
    void OnTap(const Platform::PointerEvent& e) override;

  private:
    Platform::SpriteRenderer* _renderer = nullptr;
};

}  // namespace Velto::TwoDee
