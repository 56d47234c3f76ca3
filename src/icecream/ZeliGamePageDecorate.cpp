/*
 * Leads the player from choosing a cone through scoops and toppings to eating, each stage
 * rebinding the Next button to the step after it. Slides are chained through callbacks, so a strip
 * or button appears only once the move before it has ended. Eating can be reached by Next or by
 * the cone's sprinkle limit, and a flag lets the first one through. A second flag tracks whether
 * the last saved picture still matches the ice cream; any new cone, scoop or topping clears it,
 * and the eating stage then takes another.
 */
#include "icecream/ZeliGamePageDecorate.h"

#include <algorithm>

#include "audio/VSfxManager.h"
#include "core/Configured.h"
#include "core/VEngine.h"
#include "food/TikoFoodGameBiteable.h"
#include "food/TikoFoodGameButton.h"
#include "food/TikoFoodGameScrollSnap.h"
#include "food/TikoFoodGameToppingTarget.h"
#include "icecream/Constants.h"
#include "icecream/ZeliGalleryAlbum.h"
#include "icecream/ZeliGameCelebration.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliGameIceBoxScroll.h"
#include "icecream/ZeliGameIceCone.h"
#include "icecream/ZeliGameScrollToppings.h"
#include "icecream/ZeliGameTalkingPanda.h"
#include "locale/VLocaleSystem.h"
#include "platform/App.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"

namespace Tiko::IceCream {

void ZeliGamePageDecorate::InitGameElement(Tiko::Food::TikoFoodGameController& gc) {
    TikoFoodGamePageBase::InitGameElement(gc);
    _gc = gc.As<ZeliGameController>();
    _locale = gc.Engine() ? gc.Engine()->GetSystem<Velto::VLocaleSystem>(false) : nullptr;
    // The value is ignored, since the cone reports here just to say the limit was passed;
    // EatingTime itself copes with being asked twice.
    if (iceCone) _onExceeded = iceCone->IsToppingExceeded.Subscribe([this](bool) { EatingTime(); });
    if (biteable)
        _onEaten = biteable->IsEaten.Subscribe([this](bool eaten) {
            if (eaten) AllGone();
        });
    if (_gc) {
        _onCone = _gc->OnSelectCone += [this](const std::string&) {
            _hasChosenCone = true;
            _pictureFresh = false;
        };
        // What the last picture shows is no longer what is on the plate.
        _onChangeScoops = _gc->OnSelectIceCream += [this](const std::string&) { _pictureFresh = false; };
        _onChangeToppings = _gc->OnSelectTopping += [this](const auto&) { _pictureFresh = false; };
    }
    if (imgFlash) imgFlash->GetNode().SetActive(false);
    // The strips stay up until every element has started, so that they find all their items.
    _onStartGame = gc.OnStartGame += [this] {
        if (VELTO_CONFIGURED(selectConeScroll)) selectConeScroll->GetNode().SetActive(false);
        if (VELTO_CONFIGURED(toppingsScroll)) toppingsScroll->GetNode().SetActive(false);
        if (VELTO_CONFIGURED(iceBoxScroll)) iceBoxScroll->GetNode().SetActive(false);
    };
}

void ZeliGamePageDecorate::UpdateGameElement(float dt) {
    TikoFoodGamePageBase::UpdateGameElement(dt);
    // The flash fades linearly over kFlashDuration: with 0.28 of 0.35 seconds left its alpha is
    // 0.8. At zero the image is switched off, so it does not lie over the screen unseen.
    if (_flash > 0 && imgFlash) {
        _flash = std::max(0.0f, _flash - dt);
        imgFlash->color.a = _flash / kFlashDuration;
        if (_flash <= 0) imgFlash->GetNode().SetActive(false);
    }
    // The ice box is stepped only after OnShow has built its content and set this flag.
    if (_isShowing && iceBoxScroll) iceBoxScroll->UpdateScrollSnap(dt);
}

void ZeliGamePageDecorate::OnShow() {
    TikoFoodGamePageBase::OnShow();
    if (VELTO_CONFIGURED(selectConeScroll)) selectConeScroll->Show(true, kConeStripSlide);
    if (iceBoxScroll && _gc) iceBoxScroll->InitBoxScroll(*_gc);
    _isShowing = true;
    VELTO_REQUIRE(btnNext);
    btnNext->RemoveTapListeners();
    // The tap is bound in Show's callback, not before, so a tap during the one-second delay cannot
    // skip the choice of a cone.
    btnNext->Show(
        true, [this] { btnNext->OnTap([this] { ShowIceScroll(); }); }, kNextDelay);
}

void ZeliGamePageDecorate::ShowIceScroll() {
    _stage = Stage::Scoops;
    // The strips change places only when the cone has arrived at x 3: the ice box comes in as the
    // cone strip goes out.
    if (iceCone)
        iceCone->MoveX(kConeScoopsX, [this] {
            if (VELTO_CONFIGURED(iceBoxScroll)) iceBoxScroll->Show(true);
            if (VELTO_CONFIGURED(selectConeScroll)) selectConeScroll->Show(false, kConeStripSlide);
        });
    VELTO_REQUIRE(btnNext);
    btnNext->OnTap([this] {
        // With no scoop the tap stays bound: the panda asks for a flavour and the player can press
        // Next again. One scoop is enough to go on.
        if (!iceCone || iceCone->StackedCreamCount() == 0) {
            Say(locChooseFlavorId);
            return;
        }
        OnNextWithScoops();
    });
}

void ZeliGamePageDecorate::OnNextWithScoops() {
    // The scoop check is unbound before the new answer is bound below, so the next tap leads to
    // eating and does not run the check again.
    btnNext->RemoveTapListeners();
    _stage = Stage::Toppings;
    if (VELTO_CONFIGURED(iceBoxScroll)) iceBoxScroll->Show(false);
    // The hint table shows the first topping's way to the ice cream once the panel is in.
    if (VELTO_CONFIGURED(toppingsScroll)) toppingsScroll->Show(true);
    btnNext->OnTap([this] { EatingTime(); });
    if (btnCamera) btnCamera->Show(true, [this] { btnCamera->OnTap([this] { TakePicture(); }); });
}

void ZeliGamePageDecorate::EatingTime() {
    // Next and the sprinkle limit may both ask, in either order, during the same slide.
    if (_isEating) return;
    // Set before anything else happens, so that a second request arriving during the slides below
    // finds it and returns.
    _isEating = true;
    _stage = Stage::Eating;
    if (btnCamera && btnCamera->GetNode().ActiveSelf()) btnCamera->RemoveTapListenersAndHide();
    if (VELTO_CONFIGURED(btnNext)) btnNext->RemoveTapListenersAndHide();
    if (VELTO_CONFIGURED(toppingTarget)) toppingTarget->Activate(false);
    // Ta-da: the panda tastes it, with a cheer; the invitation to eat follows its line.
    if (talkingPanda) {
        // While the panda's line runs, this flag keeps atTable from talking over it with the
        // invitation; the line's own callback clears the flag and gives the invitation instead.
        _isAdmiring = true;
        talkingPanda->SayNow(locTadaId, poseTada, [this] {
            _isAdmiring = false;
            talkingPanda->SayNow(locTapToEatId);
        });
    }
    if (_sfx && !sfxTada.empty()) _sfx->PlaySound(sfxTada);

    // Two nested steps: coneBack sends the cone to its starting place, and atTable runs on its
    // arrival, or at once when there is no cone.
    auto coneBack = [this] {
        auto atTable = [this] {
            // Every ice cream finished goes into the gallery, the camera or not; once back on the table,
            // when the last sprinkles of a shower have landed or fallen away.
            if (!_pictureFresh) TakePicture();
            if (!_isAdmiring) Say(locTapToEatId);
            if (VELTO_CONFIGURED(btnHome)) btnHome->Show(true);
            // Restart answers only once it has landed: a tap meant for the ice cream during the slide
            // must not start a new game.
            if (btnRestart)
                btnRestart->ShowThenOnTap([this] {
                    if (_gc) _gc->ToScene(std::string(Constants::SceneGame));
                });
            if (_sfx && !sfxEnd.empty()) _sfx->PlaySound(sfxEnd);
            // Biting is switched on after the picture above has been taken, so the gallery gets
            // the ice cream before these bites.
            if (VELTO_CONFIGURED(biteable)) biteable->IsEnabled.Next(true);
            if (_gc) _gc->IsGameOver.Next(true);
        };
        if (iceCone)
            iceCone->MoveBackToInitPos(atTable);
        else
            atTable();
    };
    // The cone waits for the toppings panel to be out; a panel that is missing or already hidden
    // has no slide to wait for.
    if (toppingsScroll && toppingsScroll->GetNode().ActiveSelf())
        toppingsScroll->Show(false, coneBack);
    else
        coneBack();
}

void ZeliGamePageDecorate::AllGone() {
    // The celebration appears where the biteable stands, or at the world's origin without one.
    const Platform::Vec2 at = biteable ? biteable->GetNode().Position().XY() : Platform::Vec2{0, 0};
    if (celebration) {
        // A celebration that already counts something means this moment has been marked, so
        // neither it nor the panda's cheer is repeated.
        if (celebration->Count() > 0) return;
        celebration->AllGone(at, Text(locAllGoneId));
    }
    _isAdmiring = false;
    if (VELTO_CONFIGURED(talkingPanda)) talkingPanda->SayNow(locAllGoneCheerId, poseAllGone);
}

std::filesystem::path ZeliGamePageDecorate::TakePicture() {
    // Sound and flash answer the tap first, whether or not a picture can be made afterwards.
    if (_sfx && !sfxShutter.empty()) _sfx->PlaySound(sfxShutter);
    if (imgFlash) {
        imgFlash->GetNode().SetActive(true);
        imgFlash->color.a = 1;
        _flash = kFlashDuration;
    }
    Platform::App* app = Platform::App::Current();
    if (!app || !iceCone) return {};
    const Platform::Vec2 rim = iceCone->GetNode().Position().XY();
    // The area is given relative to the cone, so the framing is the same wherever the cone stands.
    // With the defaults and a cone at (3, 0) it spans x from -1.08 to 7.08 and y from -4.85 to
    // 5.85. 480 by 630 pixels gives about 59 pixels per unit both ways; change size and area
    // together or the picture is stretched.
    Platform::PictureRequest request{
        .area = {rim.x + pictureArea.x, rim.y + pictureArea.y, pictureArea.width, pictureArea.height},
        .width = pictureWidth,
        .height = pictureHeight,
        .backdrop = pictureBackdrop};
    const auto png = app->Renderer().DrawPicture(iceCone->GetNode(), request);
    if (png.empty()) return {};
    auto path = ZeliGalleryAlbum::OfDataFolder().Add(png);
    // A failed save returns an empty path and leaves the picture marked as stale, so EatingTime
    // does not skip its own attempt.
    _pictureFresh = !path.empty();
    return path;
}

std::string ZeliGamePageDecorate::Text(const std::string& localeId) const {
    if (_locale)
        if (auto t = _locale->GetText(localeId)) return *t;
    // A key without a text is shown as it is, so the caption is not left blank.
    return localeId;
}

void ZeliGamePageDecorate::Say(const std::string& localeId) {
    if (VELTO_CONFIGURED(talkingPanda)) talkingPanda->Say(localeId);
}

}  // namespace Tiko::IceCream
