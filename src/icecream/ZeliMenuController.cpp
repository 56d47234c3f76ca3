/*
 * Sets up the home screen and answers its buttons. InitSceneController fetches the engine's
 * systems, puts the balloon beside the panda, starts the fly-ins and fills in the recipe count and
 * badge. After that UpdateSceneController steps the fly-ins and the bubble, and the panda says
 * hello when its own fly-in lands. Make and Decorate share one path: store the mode, play the tap,
 * load the game scene.
 */
#include "icecream/ZeliMenuController.h"

#include "audio/VCoreExtAudio.h"
#include "core/Assert.h"
#include "core/Configured.h"
#include "core/ISceneStarter.h"
#include "core/VCoreExt.h"
#include "core/VEngine.h"
#include "core/VTaskQueue.h"
#include "food/recipes/TikoFoodRecipeSystem.h"
#include "icecream/Constants.h"
#include "icecream/ZeliGameTalkingPanda.h"
#include "icecream/ZeliMenuObjAnimShow.h"
#include "icecream/ZeliMoreGames.h"
#include "icecream/ZeliRecipeBook.h"
#include "icecream/ZeliSystem.h"
#include "input/VParticlePool.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "shell/TikoHudRateUs.h"

namespace Tiko::IceCream {

void ZeliMenuController::InitSceneController(Velto::ISceneStarter& sceneStarter) {
    _sceneStarter = &sceneStarter;
    if (Velto::VEngine* engine = sceneStarter.Engine()) {
        _sceneLoader = engine->GetSystem<Velto::Tasks::VTaskQueue>(true);
        _sfx = Velto::VCoreExt::GetSfxManager(*engine);
        _recipeBook = engine->GetSystem<ZeliRecipeBook>(true);
        _system = engine->GetSystem<ZeliSystem>(true);
        _recipeSys = engine->GetSystem<Tiko::Food::TikoFoodRecipeSystem>(true);
    }
    _particlePool = sceneStarter.GetController<Velto::TwoDee::VParticlePool>(true);
    Velto::Assert::Present(_particlePool, &GetNode(), "the menu has no particle pool");

    // The greeting belongs to the app run, not to the scene: coming back from a game is quiet.
    if (_system && !_system->HasInit) {
        // Set even when there is no sound to play, so a later menu does not make up for the
        // greeting.
        _system->HasInit = true;
        if (_sfx && !sfxInit.empty()) _sfx->PlaySound(sfxInit);
    }

    // Placed while the panda still stands where it rests: the fly-ins start from off screen.
    if (talkingPanda && pandaShow && renderCamera) {
        // Only the x of this point is used; the balloon keeps the height and depth it already had.
        const Platform::Vec3 side = pandaShow->GetNode().Position() + Platform::Vec3{bubbleFromPanda, 0, 0};
        Platform::Node& balloon = talkingPanda->GetNode();
        Platform::Vec3 at = balloon.Position();
        at.x = renderCamera->WorldToScreenPoint(side).x;  // an overlay canvas places in screen pixels
        balloon.SetPosition(at);
    }

    // Emptied first, so a repeated init does not list an object twice and step it twice a frame.
    _animObjs.clear();
    if (Platform::Node* root = rootObj.Get()) {
        for (ZeliMenuObjAnimShow* obj : root->GetComponentsInChildren<ZeliMenuObjAnimShow>(false)) {
            // InitAnim reads renderCamera at once, but asks for the particle pool and the sounds
            // only when the object lands.
            obj->InitAnim(*this);
            _animObjs.push_back(obj);
        }
    }

    if (_recipeSys) {
        if (VELTO_CONFIGURED(txtRecipeCount)) txtRecipeCount->text = _recipeSys->ProgressUnlockedRecipes();
        const auto fresh = _recipeSys->NewRecipes();
        if (VELTO_CONFIGURED(srNotifPanel)) srNotifPanel->GetNode().SetActive(!fresh.empty());
        // Three new recipes show the badge with "3"; with none the badge is hidden and this text
        // is left alone.
        if (!fresh.empty() && txtNotif) txtNotif->text = std::to_string(fresh.size());
    }

    if (btnRateUs) btnRateUs->InitTappable(renderCamera);
    if (VELTO_CONFIGURED(moreGames)) moreGames->Init(sceneStarter).Show(true);

    if (talkingPanda) {
        talkingPanda->Init(sceneStarter.Engine());
        // The flight has been set up above but moves only in UpdateSceneController, so subscribing
        // this late still catches the landing.
        if (pandaShow)
            _pandaArrived = pandaShow->OnDone += [this] {
                if (talkingPanda) talkingPanda->Say(locHelloId);
            };
    }
}

void ZeliMenuController::UpdateSceneController(float dt) {
    for (std::size_t i = 0; i < _animObjs.size(); ++i) _animObjs[i]->UpdateAnim(dt);
    if (talkingPanda) talkingPanda->UpdateGameElement(dt);
}

void ZeliMenuController::LoadGame(std::string_view mode) {
    // The mode travels through the system, not with the load request, so it is stored before the
    // scene is asked for.
    if (_system) _system->SelectedMode = std::string(mode);
    PlayTapSoundThen([this] {
        if (_sceneLoader) Velto::VCoreExt::LoadScene(*_sceneLoader, std::string(Constants::SceneGame));
    });
}

void ZeliMenuController::Make() {
    LoadGame(Constants::ModeMake);
}

void ZeliMenuController::Decorate() {
    LoadGame(Constants::ModeDecorate);
}

void ZeliMenuController::ShowRecipeBook() {
    // The badge goes at the tap, whether or not there is a book to open.
    if (VELTO_CONFIGURED(srNotifPanel)) srNotifPanel->GetNode().SetActive(false);
    PlayTapSoundThen([this] {
        if (_recipeBook) _recipeBook->Show(true, nullptr);
    });
}

void ZeliMenuController::PlayTapSoundThen(const std::function<void()>& andThen) {
    if (_sfx) _sfx->PlaySound(Constants::SfxTap);
    // Runs before this method returns, without waiting for the sound to end, and also when there
    // is no sound manager.
    if (andThen) andThen();
}

}  // namespace Tiko::IceCream
