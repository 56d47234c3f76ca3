/*
 * Puts the mixed cream into the ice machine, waits for the machine to report done, then shows the
 * verdict and turns the page. The recipe match must run before the verdict, which reads its result
 * from the game controller. Each later step starts in the callback of the one before, and each
 * path ends in HidePopInfoAndNext.
 */
#include "icecream/ZeliGamePageFreezing.h"

#include "core/Configured.h"
#include "food/TikoFoodGameIceMachine.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliGameCreamIngredMixable.h"
#include "icecream/ZeliGamePopInfo.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::IceCream {

namespace {
constexpr float kMachineInSeconds = 0.5f;
constexpr float kMachineInDelay = 0.1f;
// Meter values for the verdict: a recipe gets 1, any other mix still gets 0.75.
constexpr float kMeterRecipe = 1;
constexpr float kMeterNoRecipe = 0.75f;
}  // namespace

void ZeliGamePageFreezing::InitGameElement(Tiko::Food::TikoFoodGameController& gc) {
    TikoFoodGamePageBase::InitGameElement(gc);
    _gc = gc.As<ZeliGameController>(false);
}

void ZeliGamePageFreezing::UpdateGameElement(float dt) {
    TikoFoodGamePageBase::UpdateGameElement(dt);
}

void ZeliGamePageFreezing::OnShow() {
    TikoFoodGamePageBase::OnShow();
    VELTO_REQUIRE(iceMachine);
    if (mixedCream && iceMachine->parentContent) {
        // Position and scale are reset after the change of parent, so the cream sits at the
        // content node's origin and keeps no offset or size from the mixing page.
        Platform::Node& cream = mixedCream->GetNode();
        cream.SetParent(iceMachine->parentContent, false);
        cream.SetLocalPosition({0, 0, 0});
        cream.SetLocalScale({1, 1, 1});
    }
    iceMachine->Show(kMachineInSeconds, kMachineInDelay, nullptr);

    _onFrozen = iceMachine->IsDone.Subscribe([this](bool done) {
        if (!done) return;
        // Recorded and saved before anything is shown: leaving during the verdict keeps the discovery.
        if (_gc) _gc->TryCombineIngredsIntoRecipe();
        ShowPopInfo();
    });
}

void ZeliGamePageFreezing::ShowPopInfo() {
    // Without a panel there is no verdict to wait for, and the page turns at once.
    if (!popInfo) {
        HidePopInfoAndNext();
        return;
    }
    const bool hasRecipe = _gc && _gc->NewUnlockedRecipeStatus.Value().has_value();
    popInfo->ShowYummyMeter(hasRecipe ? kMeterRecipe : kMeterNoRecipe, [this, hasRecipe] {
        // The verdict's panel covers the balloon's place: the panda cheers beside it.
        if (_gc) _gc->Cheer(hasRecipe ? locRecipeId : locNoRecipeId);
        // A mix that is no recipe has no name to show or OK to wait for, so the panel leaves after
        // the meter.
        if (!hasRecipe) {
            HidePopInfoAndNext();
            return;
        }
        // A copy: the verdict's steps outlive this call.
        const Tiko::Food::TikoRecipeUnlockStatus stat = *_gc->NewUnlockedRecipeStatus.Value();
        popInfo->ShowRecipeInfo(stat, [this] { popInfo->ShowOk([this] { HidePopInfoAndNext(); }); });
    });
}

void ZeliGamePageFreezing::HidePopInfoAndNext() {
    if (!popInfo) {
        if (_gc) _gc->NextPage();
        return;
    }
    popInfo->Show(false, [this] {
        if (_gc) _gc->NextPage();
    });
}

}  // namespace Tiko::IceCream
