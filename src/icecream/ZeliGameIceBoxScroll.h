#pragma once

#include <functional>
#include <vector>

#include "core/Event.h"
#include "food/TikoFoodGameElementBase.h"
#include "icecream/ZeliEdgeSlide.h"
#include "platform/base/Math.h"
#include "platform/scene/NodeTemplate.h"
#include "ui/TikoHudScrollSnap.h"

namespace Velto::Audio {
class VSfxManager;
}
namespace Tiko::Food {
class TikoFoodRecipeSystem;
}

namespace Tiko::IceCream {

class ZeliGameController;
class ZeliGameIceBoxScrollGroup;

/// The ice box of the decorate page: the discovered flavours, newest first, five to a page, the last
/// page filled up with locked tubs. It slides in and out along the left edge of the view.
class ZeliGameIceBoxScroll : public Tiko::TikoHudScrollSnap {
  public:
    static constexpr int kItemsPerPage = 5;

    // --- configured
    /// Built under the ice box once per page; carries a ZeliGameIceBoxScrollGroup.
    Platform::NodeTemplate templateGroup;

    /// Builds the pages from the discoveries and takes them as the strip's pages. A player who has
    /// discovered nothing still gets the default flavour, so every game can be finished; it is offered,
    /// not recorded.
    ZeliGameIceBoxScroll& InitBoxScroll(ZeliGameController& gc);
    /// Slides in from beyond the left edge of the view (activating first), or back out (inactive at
    /// the end), then runs onDone.
    void Show(bool flag, std::function<void()> onDone = {});
    /// The pages' snaps, then the slide.
    void UpdateScrollSnap(float dt) override;

    bool IsSliding() const { return _slide.IsSliding(); }
    const std::vector<ZeliGameIceBoxScrollGroup*>& Pages() const { return _pages; }

  private:
    Velto::Audio::VSfxManager* _sfx = nullptr;
    Tiko::Food::TikoFoodRecipeSystem* _recipeSys = nullptr;
    ZeliEdgeSlide _slide;
    std::vector<ZeliGameIceBoxScrollGroup*> _pages;
    Velto::ScopedSubscription _onSnap;
};

}  // namespace Tiko::IceCream
