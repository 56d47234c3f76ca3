#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "food/IGameElement.h"
#include "platform/scene/Component.h"

namespace Platform {
class Image;
}

namespace Tiko::IceCream {

class ZeliGameController;

/// The chosen flavours' pictures on the verdict panel, joined by a plus sign.
class ZeliGamePopIngredCombo : public Platform::Component, public Tiko::Food::IGameElement {
  public:
    // --- configured
    /// One per flavour slot, left to right.
    std::vector<Platform::Image*> imgThumbnails;
    /// Optional plates behind the pictures, one per slot, each holding its picture as a child: a slot
    /// with a plate is shown, hidden and centred through the plate, which then draws first.
    std::vector<Platform::Image*> imgFrames;
    Platform::Image* imgPlus = nullptr;

    /// Shows one picture per chosen flavour; a single flavour sits alone in the middle.
    void Show(std::function<void()> onDone = {});

    void PreInitGameElement(Tiko::Food::TikoFoodGameController&) override {}
    void InitGameElement(Tiko::Food::TikoFoodGameController& gc) override;
    void UpdateGameElement(float) override {}

  private:
    Platform::Image* FrameOf(std::size_t i) const;

    ZeliGameController* _gc = nullptr;
};

}  // namespace Tiko::IceCream
