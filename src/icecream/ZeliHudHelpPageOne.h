#pragma once

#include <optional>
#include <string>
#include <vector>

#include "icecream/ZeliHudHelpPageBase.h"
#include "tween/InterpolationFloat.h"
#include "tween/InterpolationSequence.h"

namespace Platform {
class Image;
}

namespace Tiko::IceCream {

/// A help page whose pictures pop up one after another, each with its own sound.
class ZeliHudHelpPageOne : public ZeliHudHelpPageBase {
  public:
    static constexpr float kPopDuration = 0.5f;

    // --- configured
    std::vector<Platform::Image*> animImgs;
    /// Entry i plays when picture i has grown; a missing or empty entry plays nothing.
    std::vector<std::string> sfxAnimShow;

    /// Shows the page and grows the pictures again from the first one.
    void Show() override;

    bool IsAnimating() const { return _tw.has_value(); }

  protected:
    void Update(float dt) override;

  private:
    std::optional<Velto::Tween::InterpolationSequence<Velto::Tween::InterpolationFloat, float>> _tw;
};

}  // namespace Tiko::IceCream
