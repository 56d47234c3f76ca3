#pragma once

#include <functional>
#include <vector>

#include "food/IGameElement.h"
#include "platform/Component.h"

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
    Platform::Image* imgPlus = nullptr;

    /// Shows one picture per chosen flavour; a single flavour sits alone in the middle.
    void Show(std::function<void()> onDone = {});

    void PreInitGameElement(Tiko::Food::TikoFoodGameController&) override {}
    void InitGameElement(Tiko::Food::TikoFoodGameController& gc) override;
    void UpdateGameElement(float) override {}

  private:
    ZeliGameController* _gc = nullptr;
};

}  // namespace Tiko::IceCream
