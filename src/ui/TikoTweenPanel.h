#pragma once

#include <optional>

#include "tween/InterpolationFloat.h"

namespace Platform {
class CanvasGroup;
class UIRect;
}  // namespace Platform

namespace Tiko {

/// A panel that fades in while its content swings up from below, and the reverse. Calls made while it
/// slides are ignored. Not movable: its slide reports back to this object.
class TikoTweenPanel {
  public:
    /// viewGroup fades and shows or hides the panel; panelContent is what slides.
    TikoTweenPanel(Platform::CanvasGroup& viewGroup, Platform::UIRect& panelContent);
    TikoTweenPanel(const TikoTweenPanel&) = delete;
    TikoTweenPanel& operator=(const TikoTweenPanel&) = delete;

    void Show(bool flag);
    void Update(float dt);

    bool IsAnimating() const { return _twShow.has_value(); }
    bool IsShowing() const { return _isShowing; }

  private:
    std::optional<Velto::Tween::InterpolationFloat> _twShow;
    Platform::CanvasGroup* _viewGroup;
    Platform::UIRect* _panelContent;
    bool _isShowing = false;
};

}  // namespace Tiko
