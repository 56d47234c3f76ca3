#pragma once

#include <string>

#include "platform/scene/Node.h"
#include "ui/TikoHudScrollSnap.h"

namespace Tiko::IceCream {

/// The scroll of one topping kind in the topping panel.
class ZeliGameScrollTopping : public Tiko::TikoHudScrollSnap {
  public:
    /// The kind ("syrup", "sprinkle").
    std::string id;

    void Show(bool flag) { GetNode().SetActive(flag); }
};

}  // namespace Tiko::IceCream
