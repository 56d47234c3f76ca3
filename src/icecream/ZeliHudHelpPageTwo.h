/*
 * Declares a help page whose optional tween doubles as its animation state.
 */
#pragma once

#include <optional>

#include "icecream/ZeliHudHelpPageBase.h"
#include "tween/InterpolationFloat.h"

namespace Platform {
class CanvasGroup;
}

namespace Tiko::IceCream {

/// A help page that fades in.
class ZeliHudHelpPageTwo : public ZeliHudHelpPageBase {
  public:
    static constexpr float kFadeDuration = 0.3f;

    // --- configured
    Platform::CanvasGroup* cg = nullptr;

    void Show() override;

    // Turns false when the fade ends, because the done handler empties _tw.
    bool IsAnimating() const { return _tw.has_value(); }

  protected:
    void Update(float dt) override;

  private:
    // Showing the page again replaces a running fade.
    std::optional<Velto::Tween::InterpolationFloat> _tw;
};

}  // namespace Tiko::IceCream
