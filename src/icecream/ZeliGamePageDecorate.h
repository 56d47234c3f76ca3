#pragma once

#include <filesystem>
#include <string>

#include "core/Event.h"
#include "food/TikoFoodGamePageBase.h"
#include "platform/base/Math.h"

namespace Platform {
class Image;
}
namespace Velto {
class VLocaleSystem;
}
namespace Tiko::Food {
class TikoFoodGameBiteable;
class TikoFoodGameButton;
class TikoFoodGameScrollSnap;
class TikoFoodGameToppingTarget;
}  // namespace Tiko::Food

namespace Tiko::IceCream {

class ZeliGameCelebration;
class ZeliGameController;
class ZeliGameIceBoxScroll;
class ZeliGameIceCone;
class ZeliGameScrollToppings;
class ZeliGameTalkingPanda;

/// The last page of a game: choose a cone, stack scoops from the ice box, drop syrups and sprinkles
/// on them, then eat the ice cream. One Next button leads through the stages; too many sprinkles jump
/// straight to eating, which ends the game.
class ZeliGamePageDecorate : public Tiko::Food::TikoFoodGamePageBase {
  public:
    static constexpr float kConeStripSlide = 0.5f;
    static constexpr float kNextDelay = 1;
    static constexpr float kFlashDuration = 0.35f;
    /// Where the cone stands while scoops go on.
    static constexpr float kConeScoopsX = 3;

    // --- configured
    ZeliGameIceCone* iceCone = nullptr;
    Tiko::Food::TikoFoodGameBiteable* biteable = nullptr;
    Tiko::Food::TikoFoodGameToppingTarget* toppingTarget = nullptr;
    Tiko::Food::TikoFoodGameScrollSnap* selectConeScroll = nullptr;
    ZeliGameIceBoxScroll* iceBoxScroll = nullptr;
    ZeliGameScrollToppings* toppingsScroll = nullptr;
    Tiko::Food::TikoFoodGameButton* btnNext = nullptr;
    Tiko::Food::TikoFoodGameButton* btnHome = nullptr;
    Tiko::Food::TikoFoodGameButton* btnRestart = nullptr;
    ZeliGameTalkingPanda* talkingPanda = nullptr;
    std::string locChooseFlavorId = "choose_one_flavor";
    std::string locTapToEatId = "tap_to_eat";
    std::string sfxEnd;
    /// The "all gone!" moment; may be left out.
    ZeliGameCelebration* celebration = nullptr;
    /// What the panda says, and how it looks, when the ice cream is done and when it is eaten up.
    std::string locTadaId = "tada";
    std::string poseTada = "taste";
    std::string sfxTada = "cheer";
    std::string locAllGoneId = "all_gone";
    std::string locAllGoneCheerId = "all_gone_cheer";
    std::string poseAllGone = "cheer";
    /// Keeps a picture of the ice cream for the gallery while the toppings go on; may be left out.
    Tiko::Food::TikoFoodGameButton* btnCamera = nullptr;
    /// Blinks over the screen as a picture is taken; may be left out.
    Platform::Image* imgFlash = nullptr;
    std::string sfxShutter = "shutter";
    /// The picture: the area around the cone (from its rim, world units) drawn at this size on a plain
    /// backdrop, whatever the screen.
    Platform::Rect pictureArea{-4.08f, -4.85f, 8.16f, 10.7f};
    int pictureWidth = 480;
    int pictureHeight = 630;
    Platform::Color pictureBackdrop{0.89f, 0.957f, 1.0f, 1};

    /// Base first; eating starts whenever the cone reports too many sprinkles.
    void InitGameElement(Tiko::Food::TikoFoodGameController& gc) override;
    /// Base first, then the ice box once the page has been shown.
    void UpdateGameElement(float dt) override;
    /// Stage one: the cone strip comes in, the ice box is built and Next follows after a second.
    void OnShow() override;
    /// Stage two: the cone steps aside for the ice box; Next then asks for a scoop before the toppings.
    void ShowIceScroll();
    /// The last stage: the panda admires the ice cream, toppings away, the cone back in the middle,
    /// biting on and the game over. Once per game, however it is reached.
    void EatingTime();
    /// The last bite: the celebration and the panda's delight.
    void AllGone();
    /// A picture of the ice cream as it is now into the gallery, with a flash and the shutter's sound.
    /// The path it was kept at, or empty when none could be made (no renderer, a full disk).
    std::filesystem::path TakePicture();
    /// Whether the gallery holds the ice cream as it is now.
    bool HasFreshPicture() const { return _pictureFresh; }

    /// The four steps of the page, in the order they come.
    enum class Stage { Cone, Scoops, Toppings, Eating };

    bool IsShowing() const { return _isShowing; }
    bool IsEating() const { return _isEating; }
    Stage CurStage() const { return _stage; }
    /// A cone has been tapped in the strip this game.
    bool HasChosenCone() const { return _hasChosenCone; }

  private:
    void OnNextWithScoops();
    void Say(const std::string& localeId);
    std::string Text(const std::string& localeId) const;

    ZeliGameController* _gc = nullptr;
    Velto::VLocaleSystem* _locale = nullptr;
    bool _isShowing = false;
    bool _isEating = false;
    bool _isAdmiring = false;
    bool _pictureFresh = false;
    float _flash = 0;  // seconds of the flash left
    bool _hasChosenCone = false;
    Stage _stage = Stage::Cone;
    Velto::ScopedSubscription _onExceeded;
    Velto::ScopedSubscription _onEaten;
    Velto::ScopedSubscription _onCone;
    Velto::ScopedSubscription _onChangeScoops;
    Velto::ScopedSubscription _onChangeToppings;
    Velto::ScopedSubscription _onStartGame;
};

}  // namespace Tiko::IceCream
