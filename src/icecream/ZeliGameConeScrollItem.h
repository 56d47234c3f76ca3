#pragma once

#include "food/TikoFoodGameScrollItemBase.h"

namespace Tiko::IceCream {

class ZeliGameController;

/// One cone of the cone strip; its id is the cone id. A tap puts that cone on the plate.
class ZeliGameConeScrollItem : public Tiko::Food::TikoFoodGameScrollItemBase {
  public:
    void InitItem(Tiko::Food::TikoFoodGameController& gc) override;
    void OnTap() override;

  private:
    ZeliGameController* _gc = nullptr;
};

}  // namespace Tiko::IceCream
