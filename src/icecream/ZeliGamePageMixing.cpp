/*
 * Takes the player through pouring, stirring and choosing one or two flavours to mix into the
 * cream, then sends the bowl away and turns the page. Progress is driven by events: the pourables'
 * end starts the stirring, the stirrer's end brings the flavour strip, and the first pick brings
 * Next, which lowers the mixer. After the first layer a question either starts a second round or
 * leaves. The cream is enabled only while a layer is being mixed.
 */
#include "icecream/ZeliGamePageMixing.h"

#include "core/Configured.h"
#include "platform/ui/Graphic.h"

#include "audio/VSfxManager.h"
#include "core/ISceneStarter.h"
#include "food/TikoFoodGameBowl.h"
#include "food/TikoFoodGameButton.h"
#include "food/TikoFoodGamePourableBase.h"
#include "food/TikoFoodGamePourableScheduler.h"
#include "food/TikoFoodGameScrollSnap.h"
#include "food/TikoFoodGameStirrerBase.h"
#include "icecream/Constants.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliGameCreamIngredMixable.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "ui/TikoUIPopConfirm.h"

namespace Tiko::IceCream {

namespace {

constexpr float kLiquidFadeIn = 0.5f;
constexpr float kStripSlide = 0.5f;

Platform::Vec2 Where(const Platform::Node& node) {
    return node.Position().XY();
}

}  // namespace

void ZeliGamePageMixing::InitGameElement(Tiko::Food::TikoFoodGameController& gc) {
    TikoFoodGamePageBase::InitGameElement(gc);
    _gc = gc.As<ZeliGameController>();
    if (popConfirm && gc.SceneStarter()) popConfirm->Init(*gc.SceneStarter());

    if (pourableGroup) {
        // The liquid fades into the bowl as the pouring begins, chosen by the id of what is
        // poured.
        _onPourStart = pourableGroup->OnPourStart += [this](Tiko::Food::TikoFoodGamePourableBase& pourable) {
            if (VELTO_CONFIGURED(bowl)) bowl->ShowMix(pourable.id, kLiquidFadeIn);
        };
        _onPoured = pourableGroup->IsDone.Subscribe([this](bool done) {
            if (done) StartStirring();
        });
    }
    if (mixedCream) {
        _onLayer = mixedCream->OnMixingDone += [this](int idx) { OnLayerFinished(idx); };
        _onMixed = mixedCream->IsDone.Subscribe([this](bool done) {
            if (done) ToPageFreezing();
        });
    }
    // The cream is switched off at the start and waits for Next, so it cannot be mixed before a
    // flavour is chosen.
    _onStartGame = gc.OnStartGame += [this] {
        if (VELTO_CONFIGURED(mixedCream)) mixedCream->IsEnabled.Next(false);
        // The strip stays up until every element has started, so that it finds all its items.
        if (VELTO_CONFIGURED(selectIngredScroll)) selectIngredScroll->GetNode().SetActive(false);
    };
    if (_gc)
        _onSelect = _gc->OnSelectCreamIngred += [this](const std::string&) {
            // Only the first pick of a round brings up Next; changing one's mind afterwards must
            // not bind it again. OnPopConfirmYes clears the flag for the second round.
            if (_firstTimeSelectCreamIngred) return;
            _firstTimeSelectCreamIngred = true;
            BindNextToHideIngredScroll();
        };
    _delayStart.emplace(delayStartGame);
}

void ZeliGamePageMixing::UpdateGameElement(float dt) {
    TikoFoodGamePageBase::UpdateGameElement(dt);
    if (VELTO_CONFIGURED(popConfirm)) popConfirm->UpdatePopUp(dt);
    // A game that starts on a later page never shows this one: nothing may pour on it unseen, and
    // the first game's hint must not point at an empty table.
    if (!_delayStart || !GetNode().ActiveInHierarchy()) return;
    _delayStart->UpdateTimer(dt);
    if (_delayStart->IsRunning()) return;
    // An empty timer makes the early return above hold from now on, so pouring is started once.
    _delayStart.reset();
    StartPouring();
}

void ZeliGamePageMixing::StartPouring() {
    // The hints of every step, the pour's included, come from the scene's hint table.
    if (VELTO_CONFIGURED(pourableGroup)) pourableGroup->Next();
}

void ZeliGamePageMixing::StartStirring() {
    VELTO_REQUIRE(stirrer);
    VELTO_REQUIRE(stirrerReadyPos);
    // Both listeners are in place before the stirrer moves in. The spinning hint appears when it
    // arrives and goes as soon as the player starts to stir.
    _onStartStir = stirrer->OnStartStir += [this] {
        if (VELTO_CONFIGURED(srSpinInstruction)) srSpinInstruction->GetNode().SetActive(false);
    };
    _onStirred = stirrer->IsDone.Subscribe([this](bool done) {
        if (done) OnStirred();
    });
    stirrer->Move(*stirrerReadyPos, [this] {
        PlaySfx(sfxShowMixer);
        if (VELTO_CONFIGURED(srSpinInstruction)) srSpinInstruction->GetNode().SetActive(true);
    });
}

void ZeliGamePageMixing::OnStirred() {
    // Disabled before it slides off, so it cannot be stirred on its way out; dropping the
    // subscription keeps a further report from running this step twice.
    stirrer->SetIsDisabled(true);
    _onStirred.Reset();
    if (_gc) _gc->Say(locWellDoneId);
    VELTO_REQUIRE(leftDonePos);
    // The flavour strip comes in only after the stirrer has cleared the table.
    stirrer->Move(*leftDonePos, [this] {
        PlaySfx(Constants::SfxShowPopUp);
        if (VELTO_CONFIGURED(selectIngredScroll)) selectIngredScroll->Show(true, kStripSlide);
    });
}

void ZeliGamePageMixing::BindNextToHideIngredScroll() {
    VELTO_REQUIRE(btnNext);
    btnNext->ShowThenOnTap([this] {
        if (VELTO_CONFIGURED(mixedCream)) mixedCream->IsEnabled.Next(true);
        btnNext->RemoveTapListenersAndHide();
        if (VELTO_CONFIGURED(selectIngredScroll)) selectIngredScroll->Show(false, kStripSlide);
        VELTO_REQUIRE(mixedCream);
        // The mixer aims at the bowl, or at the cream itself when no bowl is set.
        const Platform::Vec2 bowlAt = bowl ? Where(bowl->GetNode()) : Where(mixedCream->GetNode());
        // Its beaters come down into the cream, not into the bowl's wall below it.
        mixedCream->ShowMixer(mixedCream->IntoCream(bowlAt), [this] { PlaySfx(sfxShowMixer); })
            .IsEnabled.Next(true);
    });
}

void ZeliGamePageMixing::OnLayerFinished(int idx) {
    // No more mixing until Next enables the cream again, so the question below cannot be worked
    // over.
    if (VELTO_CONFIGURED(mixedCream)) mixedCream->IsEnabled.Next(false);
    // After the last layer the cream reports done, and that sends the bowl away; the panda cheers
    // then, and not over the question that follows the first flavour.
    if (idx > 0 || !popConfirm) {
        if (_gc) _gc->Say(locWellDoneId);
        return;
    }
    PlaySfx(Constants::SfxShowPopUp);
    // The question comes only after the first layer, so the front entry is the flavour just mixed.
    // Without a sprite the pop-up keeps its picture.
    if (imgPopChosen && _gc && !_gc->SelectedCreamIngreds.empty() && _gc->SelectedCreamIngreds.front().Sprite)
        imgPopChosen->sprite = _gc->SelectedCreamIngreds.front().Sprite;
    popConfirm->Yes([this] { OnPopConfirmYes(); }).No([this] { ToPageFreezing(); }).Show(true);
}

void ZeliGamePageMixing::OnPopConfirmYes() {
    // Cleared so that the next pick binds Next again.
    _firstTimeSelectCreamIngred = false;
    // The index moves on, say from 0 to 1, before the strip returns, so the second pick is made
    // under the new index.
    if (_gc) _gc->CurSelectedCreamIngred.Next(_gc->CurSelectedCreamIngred.Value() + 1);
    VELTO_REQUIRE(popConfirm);
    // The strip waits until the pop-up is gone, and is set back to its first item before it is
    // seen.
    popConfirm->Reset().Show(false, [this] {
        VELTO_REQUIRE(selectIngredScroll);
        selectIngredScroll->SetScrollIdx(0);
        selectIngredScroll->Show(true, kStripSlide);
    });
}

void ZeliGamePageMixing::ToPageFreezing() {
    // Both the answer No and the cream's IsDone lead here; the flag keeps the page from being
    // turned twice.
    if (_isLeaving) return;
    _isLeaving = true;
    float slide = kStripSlide;
    if (popConfirm) {
        popConfirm->Reset().Show(false);
        // The strip leaves in the pop-up's own time, so both go together; without a pop-up it
        // takes the usual half second.
        slide = popConfirm->durationShow;
    }
    if (VELTO_CONFIGURED(selectIngredScroll)) selectIngredScroll->Show(false, slide);
    // The page turns once the bowl has slid out, or immediately when there is no bowl or no place
    // to send it.
    if (!bowl || !rightDonePos) {
        if (_gc) _gc->NextPage();
        return;
    }
    bowl->Move(*rightDonePos, [this] {
        if (_gc) _gc->NextPage();
    });
}

void ZeliGamePageMixing::PlaySfx(std::string_view name) const {
    if (_sfx) _sfx->PlaySound(name);
}

}  // namespace Tiko::IceCream
