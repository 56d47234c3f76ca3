/*
 * Runs the ice-cream game scene: it links the buttons, systems and page changes, and passes the
 * child's choices on as events. For a mix, SelectCreamIngred fills SelectedCreamIngreds,
 * TryCombineIngredsIntoRecipe looks for a recipe in it, and OwnCreamId names the result from
 * whichever of the two there is. Cones, ice creams and toppings are not stored here but go
 * straight to the subscribers. NextPage starts a cover over the page change, which
 * UpdateSceneController then fades out.
 */
#include "icecream/ZeliGameController.h"

#include <algorithm>

#include "audio/VSfxManager.h"
#include "core/Assert.h"
#include "core/Configured.h"
#include "core/ISceneStarter.h"
#include "core/ListExt.h"
#include "core/VEngine.h"
#include "food/TikoFoodGameButton.h"
#include "food/recipes/TikoFoodRecipeSystem.h"
#include "icecream/Constants.h"
#include "icecream/ZeliCreamLook.h"
#include "icecream/ZeliGameTalkingPanda.h"
#include "icecream/ZeliLocalNames.h"
#include "icecream/ZeliMoreGames.h"
#include "icecream/ZeliRecipeBook.h"
#include "icecream/ZeliSystem.h"
#include "locale/VLocaleSystem.h"
#include "platform/io/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "shell/TikoReviewSystem.h"
#include "ui/TikoTextInfo.h"

namespace Tiko::IceCream {

void ZeliGameController::InitSceneController(Velto::ISceneStarter& sceneStarter) {
    Velto::VEngine* engine = sceneStarter.Engine();
    _sys = engine ? engine->GetSystem<ZeliSystem>(true) : nullptr;
    // Must be set before the base class initialises, since that shows the first page.
    if (_sys && _sys->SelectedMode == Constants::ModeDecorate) _curPage = 2;

    TikoFoodGameController::InitSceneController(sceneStarter);

    if (engine) {
        _recipeSys = engine->GetSystem<Tiko::Food::TikoFoodRecipeSystem>(true);
        _recipeBook = engine->GetSystem<ZeliRecipeBook>(true);
        _reviewSys = engine->GetSystem<Tiko::TikoReviewSystem>(true);
    }
    if (VELTO_CONFIGURED(txtInfo)) txtInfo->Init();
    if (moreGames) moreGames->Init(sceneStarter);
    if (VELTO_CONFIGURED(btnRecipeBook)) btnRecipeBook->OnTap([this] { ShowRecipeBook(); });
    if (VELTO_CONFIGURED(btnHome)) btnHome->OnTap([this] { ToScene(homeScene); });

    // Eating has begun: the panel slides in while the child eats.
    _gameOver = IsGameOver.Subscribe([this](bool) {
        if (moreGames) moreGames->Show(true);
    });

    // Attached after the first page was shown: a game that starts on the decorate page keeps its
    // buttons, one that arrives there from mixing loses them until eating begins.
    _pageChanged = OnChangePage += [this](const std::string& id) { OnPageChanged(id); };
    _sceneChange = OnChangeScene += [this](const std::string&) { OnLeaveScene(); };

    // Read once at the start of the scene; ShowRecipeBook takes the badge away when the book is
    // opened.
    const bool hasNew = _recipeSys && !_recipeSys->NewRecipes().empty();
    if (VELTO_CONFIGURED(imgNotifRecipe)) imgNotifRecipe->GetNode().SetActive(hasNew);
    if (hasNew && txtNotifRecipe) txtNotifRecipe->text = std::to_string(_recipeSys->NewRecipes().size());
}

void ZeliGameController::OnPageChanged(const std::string& pageId) {
    if (pageId != Constants::PageDecorate) return;
    // Both slide out of the corner the decorate page needs; home slides back in when eating begins.
    if (VELTO_CONFIGURED(btnRecipeBook)) btnRecipeBook->RemoveTapListenersAndHide();
    if (VELTO_CONFIGURED(btnHome)) btnHome->Show(false);
}

void ZeliGameController::OnLeaveScene() {
    // Counted in games started, so a game left before eating counts too.
    if (!_reviewSys || playTimeToShowReview <= 0 || !System()) return;
    // With an interval of 3, the review is asked for when the counter stands at 3, 6, 9 and so on.
    // The check above has already ruled out an interval of zero, which would divide by zero here.
    if (System()->PlayCounter % playTimeToShowReview != 0) return;
    // The answer may come after this scene has gone. The callback holds _alive only weakly, and
    // raises the event only if it can still lock it.
    _reviewSys->Show([this, alive = std::weak_ptr<bool>(_alive)](Tiko::ReviewStatus status) {
        if (alive.lock()) OnReviewAnswer.Raise(status);
    });
}

void ZeliGameController::UpdateSceneController(float dt) {
    TikoFoodGameController::UpdateSceneController(dt);
    if (_tw) _tw->Run(dt);
    if (VELTO_CONFIGURED(txtInfo)) txtInfo->UpdateTxtInfo(dt);
}

void ZeliGameController::NextPage() {
    // The cover goes up first, so the switch of pages happens behind it.
    ShowTransition();
    TikoFoodGameController::NextPage();
}

void ZeliGameController::SetTransitionAlpha(float a) {
    if (VELTO_CONFIGURED(srTransition)) srTransition->color.a = a;
}

void ZeliGameController::ShowTransition() {
    // The previous fade left the alpha at 0, so it is put back to opaque before the node is
    // switched on.
    SetTransitionAlpha(1);
    if (VELTO_CONFIGURED(srTransition)) srTransition->GetNode().SetActive(true);
    // A change during a running cover starts it again from opaque; the old one ends silently.
    _tw.emplace(1.0f, 0.0f, 0.3f);
    _tw->OnLerp += [this](float v) { SetTransitionAlpha(v); };
    _tw->OnDone += [this] {
        _tw.reset();
        if (auto sfx = Velto::ListExt::PickRandom(changePageSfxs); sfx && Sfx()) Sfx()->PlaySound(*sfx);
        if (VELTO_CONFIGURED(srTransition)) srTransition->GetNode().SetActive(false);
    };
}

// Adds an ingredient to the mix, or swaps it for the latest one when the mix is full, then shows
// its name and tells the subscribers.
void ZeliGameController::SelectCreamIngred(const std::string& id,
                                           std::shared_ptr<const Platform::Sprite> sprite) {
    if (Sfx()) Sfx()->PlaySound(Constants::SfxTap);
    // Picking an ingredient already in the mix gives the tap sound and nothing else: no text, no
    // event and no change of order.
    for (const CreamIngredModel& m : SelectedCreamIngreds)
        if (m.Id == id) return;
    // When the limit is reached, the last pick makes room: with a limit of 2, choosing c after a
    // and b leaves a and c. The check for an empty list guards pop_back when the limit is zero.
    if (static_cast<int>(SelectedCreamIngreds.size()) >= CurSelectedCreamIngred.Value() &&
        !SelectedCreamIngreds.empty())
        SelectedCreamIngreds.pop_back();
    SelectedCreamIngreds.emplace_back(id, std::move(sprite));

    std::string catalogued;
    // The name stays empty when there is no recipe system or the catalogue does not list this id;
    // the lookup of the local name gets it either way.
    if (_recipeSys) {
        auto it = std::find_if(_recipeSys->ingreds.begin(), _recipeSys->ingreds.end(),
                               [&](const auto& ingred) { return ingred.id == id; });
        if (it != _recipeSys->ingreds.end()) catalogued = it->name;
    }
    const Velto::VLocale* locale = Engine() ? Engine()->GetSystem<Velto::VLocaleSystem>(false) : nullptr;
    if (VELTO_CONFIGURED(txtInfo)) txtInfo->Show(ZeliLocalNames::Ingred(locale, id, catalogued));
    // Raised last, so subscribers find the new ingredient already in SelectedCreamIngreds.
    OnSelectCreamIngred.Raise(id);
}

void ZeliGameController::TryCombineIngredsIntoRecipe() {
    if (!_recipeSys) return;
    std::vector<std::string> ids;
    ids.reserve(SelectedCreamIngreds.size());
    for (const CreamIngredModel& m : SelectedCreamIngreds) ids.push_back(m.Id);
    // A mix that makes no recipe publishes nothing, so NewUnlockedRecipeStatus keeps the value it
    // had.
    if (auto status = _recipeSys->TryUnlockRecipe(ids)) NewUnlockedRecipeStatus.Next(std::move(status));
}

// The id of the cream just mixed: the recipe's own id if one was made, otherwise the ingredient
// ids joined in the order picked. Watermelon then coconut gives "watermelon+coconut", which
// ZeliCreamLook::Of splits again, taking the first as the base and the second as the swirl.
// Without a recipe or any ingredient the id is empty.
std::string ZeliGameController::OwnCreamId() const {
    if (const auto& status = NewUnlockedRecipeStatus.Value()) return status->Recipe.id;
    std::string id;
    for (const CreamIngredModel& m : SelectedCreamIngreds) {
        if (!id.empty()) id += ZeliCreamLook::kJoin;
        id += m.Id;
    }
    return id;
}

void ZeliGameController::SelectCone(const std::string& id) {
    if (Sfx()) Sfx()->PlaySound(Constants::SfxTap);
    OnSelectCone.Raise(id);
    // Comes after the event, so that pictures the subscribers let go of in response can be
    // unloaded too.
    Platform::Resources::UnloadUnused();
}

void ZeliGameController::SelectIceCream(const std::string& id) {
    OnSelectIceCream.Raise(id);
    Platform::Resources::UnloadUnused();
}

void ZeliGameController::SelectTopping(const std::string& id, const Platform::SpriteRenderer& renderer) {
    // Without subscribers the position is not looked up and no model is built.
    if (OnSelectTopping.HasSubscribers()) {
        const Platform::Vec3 p = renderer.GetNode().Position();
        OnSelectTopping.Raise(ToppingModel(id, {p.x, p.y}));
    }
    Platform::Resources::UnloadUnused();
}

// Takes both points from the caller, where SelectTopping reads the place from the renderer's node.
void ZeliGameController::PourTopping(const std::string& id, Platform::Vec2 pos, Platform::Vec2 from) {
    // Unlike a drop, a piece of a shower does not let unused pictures go: many follow at once.
    OnSelectTopping(ToppingModel(id, pos, from));
}

void ZeliGameController::ShowRecipeBook() {
    // The badge goes as soon as the book is asked for, even if there is no recipe book system to
    // show.
    if (VELTO_CONFIGURED(imgNotifRecipe)) imgNotifRecipe->GetNode().SetActive(false);
    if (_recipeBook) _recipeBook->Show(true, nullptr);
}

// False without a panda as well as when the panda itself returns false; Cheer works the same way.
bool ZeliGameController::Say(std::string_view key) {
    return talkingPanda && talkingPanda->Say(key);
}

bool ZeliGameController::Cheer(std::string_view key) {
    return talkingPanda && talkingPanda->Cheer(key);
}

}  // namespace Tiko::IceCream
