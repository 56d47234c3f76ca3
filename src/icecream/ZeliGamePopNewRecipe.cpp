/*
 * Writes the recipe's name and, for a discovery, runs the book's sequence followed by the banner's
 * return. Control passes to recipeBook and comes back through its callbacks; the banner's own
 * tween then needs UpdateGameElement to advance it. Init must come before Show, because it records
 * the place the banner returns to.
 */
#include "icecream/ZeliGamePopNewRecipe.h"

#include <string>
#include <utility>

#include "core/Configured.h"
#include "core/VEngine.h"
#include "food/TikoFoodGameController.h"
#include "icecream/ZeliGamePopRecipeBook.h"
#include "icecream/ZeliLocalNames.h"
#include "locale/VLocaleSystem.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "ui/TikoTextInfo.h"

namespace Tiko::IceCream {

void ZeliGamePopNewRecipe::InitGameElement(Tiko::Food::TikoFoodGameController& gc) {
    if (VELTO_CONFIGURED(txtDesc)) txtDesc->text.clear();
    // Taken before anything moves the banner: the book's flight ends at the counter, so the
    // position found later would be the wrong one.
    if (cgBannerNewRecipe) _initBannerPos = cgBannerNewRecipe->GetNode().Position();
    if (Velto::VEngine* engine = gc.Engine()) _locale = engine->GetSystem<Velto::VLocaleSystem>(false);
}

void ZeliGamePopNewRecipe::Show(const Tiko::Food::TikoRecipeUnlockStatus& stat, std::function<void()> onDone,
                                std::function<void()> onAddedToBook) {
    GetNode().SetActive(true);
    if (txtDesc) {
        txtDesc->text =
            Tiko::TikoTextInfo::ToUpper(ZeliLocalNames::Recipe(_locale, stat.Recipe.id, stat.Name()));
    }
    // A recipe already in the book has no banner to show.
    if (VELTO_CONFIGURED(cgBannerNewRecipe)) cgBannerNewRecipe->GetNode().SetActive(stat.IsNew);
    // A known recipe, or a missing book, ends here without ShowBanner and without calling
    // onAddedToBook.
    if (!stat.IsNew || !recipeBook) {
        if (onDone) onDone();
        return;
    }
    recipeBook->Show([this, onDone = std::move(onDone), onAdded = std::move(onAddedToBook)]() mutable {
        if (onAdded) onAdded();
        // The new count stays readable for 1.5 seconds before the fade starts.
        recipeBook->Hide(1.5f,
                         [this, onDone = std::move(onDone)]() mutable { ShowBanner(std::move(onDone)); });
    });
}

void ZeliGamePopNewRecipe::ShowBanner(std::function<void()> onDone) {
    _tw.emplace(0.0f, 1.0f, 0.3f);
    _tw->OnLerp += [this](float t) {
        VELTO_REQUIRE(cgBannerNewRecipe);
        cgBannerNewRecipe->alpha = t;
        Platform::Node& banner = cgBannerNewRecipe->GetNode();
        // Starts one unit below its place and at half size: at t = 0.5 it is half a unit low with
        // a scale of 0.75.
        banner.SetPosition({_initBannerPos.x, _initBannerPos.y - 1 + t, _initBannerPos.z});
        const float s = 0.5f + 0.5f * t;
        banner.SetLocalScale({s, s, 1});
    };
    _tw->OnDone += [this, onDone = std::move(onDone)]() mutable {
        // Moved out first, since the reset destroys this lambda and its captures.
        auto done = std::move(onDone);
        _tw.reset();
        if (done) done();
    };
}

void ZeliGamePopNewRecipe::UpdateGameElement(float dt) {
    if (_tw) _tw->Run(dt);
}

}  // namespace Tiko::IceCream
