#pragma once

#include <vector>

#include "food/recipes/TikoRecipeProgressModel.h"
#include "platform/scene/NodeTemplate.h"
#include "ui/TikoHudScrollGroup.h"

namespace Tiko::IceCream {

class ZeliGameController;

/// One page of the ice box: a tub per record, built from the item template.
class ZeliGameIceBoxScrollGroup : public Tiko::TikoHudScrollGroup {
  public:
    /// Built under the page once per record; carries a ZeliGameIceBoxScrollItem.
    Platform::NodeTemplate templateItem;

    /// Builds one tub per record, in order.
    void SetItems(ZeliGameController& gc, const std::vector<Tiko::Food::TikoProgressRecipeModel>& models);
};

}  // namespace Tiko::IceCream
