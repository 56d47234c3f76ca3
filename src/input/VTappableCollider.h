#pragma once

#include "input/VTappable.h"

namespace Platform {
class BoxCollider2D;
}

namespace Velto::TwoDee {

/// A tappable world object shaped by its own 2D box collider.
class VTappableCollider : public VTappable {
  public:
    void InitTappable(const Platform::Camera* camera) override;
    void OnTap(const Platform::PointerEvent& e) override;

  private:
    Platform::BoxCollider2D* _collider = nullptr;
};

}  // namespace Velto::TwoDee
