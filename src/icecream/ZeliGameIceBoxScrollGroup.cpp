/*
 * Builds a page by cloning the item template once per record; a failed clone is skipped, and a
 * second call would add tubs to those already there.
 */
#include "icecream/ZeliGameIceBoxScrollGroup.h"

#include "core/NodeExt.h"
#include "icecream/ZeliGameIceBoxScrollItem.h"

namespace Tiko::IceCream {

void ZeliGameIceBoxScrollGroup::SetItems(ZeliGameController& gc,
                                         const std::vector<Tiko::Food::TikoProgressRecipeModel>& models) {
    for (const auto& model : models)
        if (auto* item = Velto::NodeExt::Clone<ZeliGameIceBoxScrollItem>(templateItem, GetNode(), model.id))
            item->SetModel(gc, model);
}

}  // namespace Tiko::IceCream
