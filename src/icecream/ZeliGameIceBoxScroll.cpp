#include "icecream/ZeliGameIceBoxScroll.h"

#include <string>
#include <utility>

#include "audio/VCoreExtAudio.h"
#include "audio/VSfxManager.h"
#include "core/NodeExt.h"
#include "core/VEngine.h"
#include "food/recipes/TikoFoodRecipeSystem.h"
#include "icecream/Constants.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliGameIceBoxScrollGroup.h"
#include "icecream/ZeliGameIceBoxScrollItem.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::IceCream {

ZeliGameIceBoxScroll& ZeliGameIceBoxScroll::InitBoxScroll(ZeliGameController& gc) {
    Velto::VEngine* engine = gc.Engine();
    _sfx = engine ? Velto::VCoreExt::GetSfxManager(*engine) : nullptr;
    // From the engine: a game that starts on this page shows it before the controller looks it up.
    _recipeSys = engine ? engine->GetSystem<Tiko::Food::TikoFoodRecipeSystem>(false) : nullptr;

    // Shown once per game; should it come again, the old pages make way for the new ones.
    for (ZeliGameIceBoxScrollGroup* old : _pages) {
        old->GetNode().SetActive(false);
        Platform::Node::Destroy(&old->GetNode());
    }
    _pages.clear();

    std::vector<std::vector<Tiko::Food::TikoProgressRecipeModel>> models;
    if (_recipeSys) models = _recipeSys->GetGroupModels(kItemsPerPage);
    const std::string fallback = _recipeSys ? _recipeSys->defaultRecipeId : std::string("vanilla");
    if (models.empty()) {
        // Nothing discovered (a first game whose mix made no recipe): without a flavour the cone could
        // never be finished and, in a full game, the page could not be left.
        auto& page = models.emplace_back();
        page.emplace_back(fallback, true, false);
        for (int i = 1; i < kItemsPerPage; ++i) page.emplace_back(fallback, false, false);
    }
    // The cream just made comes first, ahead of the discoveries, whether it is a recipe or not. It is
    // offered for this game only: nothing is recorded.
    const std::string own = gc.OwnCreamId();
    if (!own.empty()) {
        std::vector<Tiko::Food::TikoProgressRecipeModel> all;
        all.emplace_back(own, true, false);
        for (const auto& page : models)
            for (const auto& m : page)
                if (m.isUnlocked) all.push_back(m);
        models.clear();
        for (std::size_t i = 0; i < all.size(); i += kItemsPerPage) {
            auto& page = models.emplace_back();
            for (std::size_t j = i; j < i + kItemsPerPage; ++j)
                page.push_back(j < all.size() ? all[j]
                                              : Tiko::Food::TikoProgressRecipeModel(fallback, false, false));
        }
    }

    // The strip collects its pages among the nodes that are showing, so it shows while it builds.
    const bool wasActive = GetNode().ActiveSelf();
    GetNode().SetActive(true);
    for (std::size_t i = 0; i < models.size(); ++i) {
        auto* group = Velto::NodeExt::Clone<ZeliGameIceBoxScrollGroup>(templateGroup, GetNode(),
                                                                       "Page" + std::to_string(i + 1));
        if (!group) continue;
        group->SetItems(gc, models[i]);
        if (i == 0 && !own.empty())
            if (auto items = group->GetNode().GetComponentsInChildren<ZeliGameIceBoxScrollItem>(true);
                !items.empty())
                items.front()->MarkOwn();
        _pages.push_back(group);
    }
    InitScrollSnap(engine, gc.renderCamera);
    GetNode().SetActive(wasActive);

    _onSnap = OnSnap += [this](int) {
        if (_sfx) _sfx->PlaySound(Constants::SfxTap);
    };
    return *this;
}

void ZeliGameIceBoxScroll::Show(bool flag, std::function<void()> onDone) {
    _slide.Start(GetNode(), Camera(), boundRenderer, flag, [this, flag, done = std::move(onDone)] {
        GetNode().SetActive(flag);
        if (done) done();
    });
}

void ZeliGameIceBoxScroll::UpdateScrollSnap(float dt) {
    TikoHudScrollSnap::UpdateScrollSnap(dt);
    _slide.Step(dt);
}

}  // namespace Tiko::IceCream
