#pragma once

#include "ui/TikoHudScrollItemBase.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tiko::IceCream {

/// One topping of a kind's scroll; its id is the topping id (kind, underscore, name). It is pulled out
/// by dragging to the right; a tap only reports itself.
class ZeliGameScrollToppingItem : public Tiko::TikoHudScrollItemBase {
  public:
    /// The topping's picture, which follows the finger when it is pulled out.
    Platform::SpriteRenderer* srThumb = nullptr;

    void OnTap() override { OnTapped.Raise(); }
};

}  // namespace Tiko::IceCream
