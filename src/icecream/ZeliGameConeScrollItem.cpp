/*
 * Passes a tap on a cone to the game controller as that cone's id; without a controller from
 * InitItem the tap does nothing.
 */
#include "icecream/ZeliGameConeScrollItem.h"

#include "icecream/ZeliGameController.h"

namespace Tiko::IceCream {

void ZeliGameConeScrollItem::InitItem(Tiko::Food::TikoFoodGameController& gc) {
    TikoFoodGameScrollItemBase::InitItem(gc);
    _gc = gc.As<ZeliGameController>();
}

void ZeliGameConeScrollItem::OnTap() {
    if (_gc) _gc->SelectCone(id);
}

}  // namespace Tiko::IceCream
