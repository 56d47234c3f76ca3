#pragma once

#include "input/VTappable.h"

namespace Platform {
class UIRect;
}

namespace Velto::TwoDee {

/// A tappable UI element: the release counts as inside when the finger is still over its own rect.
class VTappableUI : public VTappable {
  public:
    void InitTappable(const Platform::Camera* camera) override;
    void OnTap(const Platform::PointerEvent& e) override;

    Platform::UIRect* Rt() const { return _rt; }

  private:
    Platform::UIRect* _rt = nullptr;
};

}  // namespace Velto::TwoDee
