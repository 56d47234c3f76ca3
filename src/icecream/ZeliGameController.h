#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Event.h"
#include "core/VObservable.h"
#include "food/TikoFoodGameController.h"
#include "food/recipes/TikoRecipeUnlockStatus.h"
#include "icecream/Constants.h"
#include "platform/base/Math.h"
#include "platform/render/Sprite.h"
#include "tween/InterpolationFloat.h"

namespace Platform {
class Image;
class SpriteRenderer;
class Text;
}  // namespace Platform
namespace Tiko {
class TikoReviewSystem;
class TikoTextInfo;
struct ReviewStatus;
}  // namespace Tiko
namespace Tiko::Food {
class TikoFoodGameButton;
class TikoFoodRecipeSystem;
}  // namespace Tiko::Food

namespace Tiko::IceCream {

class ZeliGameTalkingPanda;
class ZeliMoreGames;
class ZeliRecipeBook;
class ZeliSystem;

/// The controller of one ice-cream game: the player's choices (flavours, cone, toppings), the recipe
/// verdict, the cover between pages and the frame's buttons.
class ZeliGameController : public Tiko::Food::TikoFoodGameController {
  public:
    struct CreamIngredModel {
        std::string Id;
        /// The picture of the strip item that was tapped, for the verdict's thumbnails.
        std::shared_ptr<const Platform::Sprite> Sprite;
        CreamIngredModel(std::string id, std::shared_ptr<const Platform::Sprite> sprite)
            : Id(std::move(id)), Sprite(std::move(sprite)) {}
    };
    struct ToppingModel {
        std::string Id;
        /// Where the topping was dropped, in world units.
        Platform::Vec2 Pos;
        /// Where it comes down from (the mouth of the jar it is shaken out of); Pos when dropped.
        Platform::Vec2 From;
        ToppingModel(std::string id, Platform::Vec2 pos) : Id(std::move(id)), Pos(pos), From(pos) {}
        ToppingModel(std::string id, Platform::Vec2 pos, Platform::Vec2 from)
            : Id(std::move(id)), Pos(pos), From(from) {}
    };

    Velto::Event<const std::string&> OnSelectCreamIngred;
    Velto::Event<const std::string&> OnSelectCone;
    Velto::Event<const std::string&> OnSelectIceCream;
    Velto::Event<const ToppingModel&> OnSelectTopping;

    /// In the order chosen; never more than CurSelectedCreamIngred entries.
    std::vector<CreamIngredModel> SelectedCreamIngreds;
    /// This game's recipe verdict; stays empty when the flavours make no recipe.
    Velto::VObservable<std::optional<Tiko::Food::TikoRecipeUnlockStatus>> NewUnlockedRecipeStatus;
    /// How many flavours may be chosen now: 1, then 2 once the player asked for a second one.
    Velto::VObservable<int> CurSelectedCreamIngred{1};

    // --- configured
    Platform::SpriteRenderer* srTransition = nullptr;
    Tiko::Food::TikoFoodGameButton* btnRecipeBook = nullptr;
    Tiko::Food::TikoFoodGameButton* btnHome = nullptr;
    Platform::SpriteRenderer* srX = nullptr;
    std::vector<std::string> changePageSfxs;
    Tiko::TikoTextInfo* txtInfo = nullptr;
    Platform::Image* imgNotifRecipe = nullptr;
    Platform::Text* txtNotifRecipe = nullptr;
    /// Where the home button leads.
    std::string homeScene{Constants::SceneMenu};
    /// Every this many games started, leaving the game offers the review prompt; 0 or less never.
    int playTimeToShowReview = 3;
    /// The cross-promotion panel that slides in when eating begins; may be left out.
    ZeliMoreGames* moreGames = nullptr;
    /// The kitchen's panda, which every page may have speak; may be left out.
    ZeliGameTalkingPanda* talkingPanda = nullptr;

    /// Raised with the review system's answer to an offer made on leaving, if it answers while this
    /// game is still loaded (a build without a review dialog answers at once).
    Velto::Event<const Tiko::ReviewStatus&> OnReviewAnswer;

    void InitSceneController(Velto::ISceneStarter& sceneStarter) override;
    void UpdateSceneController(float dt) override;

    /// Moves on one page behind the fading cover.
    void NextPage() override;
    void ShowTransition();
    void SelectCreamIngred(const std::string& id, std::shared_ptr<const Platform::Sprite> sprite);
    void TryCombineIngredsIntoRecipe();
    void SelectCone(const std::string& id);
    void SelectIceCream(const std::string& id);
    void SelectTopping(const std::string& id, const Platform::SpriteRenderer& renderer);
    /// One piece of a topping shaken out at from, landing at pos (world units).
    void PourTopping(const std::string& id, Platform::Vec2 pos, Platform::Vec2 from);
    void ShowRecipeBook();
    /// The panda says the line with this key, if there is a panda and its bubble is free.
    bool Say(std::string_view key);
    /// The panda cheers the line's pose and voice without its balloon (over a panel).
    bool Cheer(std::string_view key);

    /// The cream made in this game, as the ice box offers it: the recipe it matched, else its flavours
    /// in the order chosen, joined by ZeliCreamLook::kJoin. Empty when nothing was mixed (mode
    /// "decorate").
    std::string OwnCreamId() const;

    bool IsTransitioning() const { return _tw.has_value(); }
    ZeliSystem* GameSystem() const { return _sys; }
    Tiko::Food::TikoFoodRecipeSystem* RecipeSystem() const { return _recipeSys; }

  private:
    void OnPageChanged(const std::string& pageId);
    void OnLeaveScene();
    void SetTransitionAlpha(float a);

    Tiko::Food::TikoFoodRecipeSystem* _recipeSys = nullptr;
    ZeliSystem* _sys = nullptr;
    ZeliRecipeBook* _recipeBook = nullptr;
    std::optional<Velto::Tween::InterpolationFloat> _tw;
    Tiko::TikoReviewSystem* _reviewSys = nullptr;
    Velto::ScopedSubscription _pageChanged;
    Velto::ScopedSubscription _gameOver;
    Velto::ScopedSubscription _sceneChange;
    // The review system may answer after this scene is gone; its callback checks this first.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Tiko::IceCream
