#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Event.h"
#include "core/ObservableTimer.h"
#include "food/TikoFoodGamePageBase.h"

namespace Platform {
class Image;
class Node;
class SpriteRenderer;
}  // namespace Platform
namespace Tiko {
class TikoUIPopConfirm;
}
namespace Tiko::Food {
class TikoFoodGameBowl;
class TikoFoodGameButton;
class TikoFoodGamePourableScheduler;
class TikoFoodGameScrollSnap;
class TikoFoodGameStirrerBase;
}  // namespace Tiko::Food

namespace Tiko::IceCream {

class ZeliGameController;
class ZeliGameCreamIngredMixable;

/// The first page of a game: pour the liquids into the bowl, stir them, choose a flavour, whizz it in
/// with the mixer, maybe add a second one, and send the bowl on to the freezer.
class ZeliGamePageMixing : public Tiko::Food::TikoFoodGamePageBase {
  public:
    // --- configured
    Tiko::Food::TikoFoodGamePourableScheduler* pourableGroup = nullptr;
    Tiko::Food::TikoFoodGameBowl* bowl = nullptr;
    /// The round-and-round picture shown while the spoon waits.
    Platform::SpriteRenderer* srSpinInstruction = nullptr;
    Platform::Node* stirrerReadyPos = nullptr;
    Tiko::Food::TikoFoodGameStirrerBase* stirrer = nullptr;
    ZeliGameCreamIngredMixable* mixedCream = nullptr;
    Tiko::Food::TikoFoodGameScrollSnap* selectIngredScroll = nullptr;
    Tiko::TikoUIPopConfirm* popConfirm = nullptr;
    /// The question's picture of the flavour already in the bowl.
    Platform::Image* imgPopChosen = nullptr;
    /// Where the spoon leaves to, and the bowl.
    Platform::Node* leftDonePos = nullptr;
    Platform::Node* rightDonePos = nullptr;
    Tiko::Food::TikoFoodGameButton* btnNext = nullptr;
    /// Played when the spoon or the mixer arrives.
    std::string sfxShowMixer;
    /// The panda's cheer when the base is stirred and when a flavour is mixed in.
    std::string locWellDoneId = "hint_well_done";
    /// Seconds from the page being shown to the first container.
    float delayStartGame = 0.5f;

    void InitGameElement(Tiko::Food::TikoFoodGameController& gc) override;
    /// Base first, then the popup's slide, then the start delay (which runs only while the page shows).
    void UpdateGameElement(float dt) override;

    /// A second flavour: a second slot opens and the strip comes back on its first page.
    void OnPopConfirmYes();
    /// Popup and strip away, and the bowl leaves for the freezer.
    void ToPageFreezing();
    /// Shows Next; its tap sends the strip away and brings the mixer to the bowl.
    void BindNextToHideIngredScroll();

    bool IsWaitingToStart() const { return _delayStart.has_value(); }
    /// A flavour has been chosen for the slot being filled (Next is the way on).
    bool HasChosenForSlot() const { return _firstTimeSelectCreamIngred; }

  private:
    void StartPouring();
    void StartStirring();
    void OnStirred();
    void OnLayerFinished(int idx);
    void PlaySfx(std::string_view name) const;

    ZeliGameController* _gc = nullptr;
    bool _firstTimeSelectCreamIngred = false;
    bool _isLeaving = false;
    std::optional<Velto::Chrono::ObservableTimer> _delayStart;

    Velto::ScopedSubscription _onPourStart;
    Velto::ScopedSubscription _onPoured;
    Velto::ScopedSubscription _onStartStir;
    Velto::ScopedSubscription _onStirred;
    Velto::ScopedSubscription _onLayer;
    Velto::ScopedSubscription _onMixed;
    Velto::ScopedSubscription _onStartGame;
    Velto::ScopedSubscription _onSelect;
};

}  // namespace Tiko::IceCream
