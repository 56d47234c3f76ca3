#include <string>
#include <vector>

#include "bot/Sight.h"
#include "bot/Stages.h"
#include "core/MathExtensions.h"
#include "core/NodeNames.h"

namespace Names = Velto::NodeNames;

namespace Bot {

namespace {

// The entries are world sprites, tapped through the camera.
const std::string kMake = Names::Path({Names::kMenuObjects, Names::kBtnMake});
const std::string kDecorate = Names::Path({Names::kMenuObjects, Names::kBtnDecorate});
const std::string kBookButton = Names::Path({Names::kHud, Names::kBtnRecipeBook});
const std::string kSettings = Names::Path({Names::kZeliSettings, Names::kBtnSettings});
const std::string kPages = Names::kPages;  // only the Game scene has them
const std::string kGalleryButton = Names::Path({Names::kHud, Names::kBtnGallery});
const std::string kGalleryPanel = Names::Path({Names::kHud, Names::kGallery, Names::kPanel});
const std::string kGalleryClose = Names::Path({kGalleryPanel, Names::kBtnClose});
const std::string kGalleryNewest =
    Names::Path({kGalleryPanel, Names::Numbered(Names::kFrame, 1), Names::kPicture});
const std::string kGalleryLarge = Names::Path({kGalleryPanel, Names::kLarge});

// Most games make an ice cream from the start; some go straight to decorating.
constexpr float kMakeChance = 0.75f;

GamePlan::Mode Draw() {
    return Velto::MathExtensions::Random01() < kMakeChance ? GamePlan::Mode::Make : GamePlan::Mode::Decorate;
}

}  // namespace

std::vector<GamePlan> PlanGames(int games) {
    std::vector<GamePlan> plans;
    bool playedMake = false, playedDecorate = false;
    // One flavour or two, by the seed; the games that make an ice cream then take turns.
    bool twoFlavours = Velto::MathExtensions::Random01() < 0.5f;
    for (int g = 1; g <= games; ++g) {
        GamePlan plan{.number = g};
        if (g == 1)
            plan.mode = Draw();
        else if (g == 2 && games >= 3)
            plan.mode = plans.back().mode;  // the first game restarts, so both endings are played
        else if (g == games && !(playedMake && playedDecorate))
            plan.mode = playedMake ? GamePlan::Mode::Decorate : GamePlan::Mode::Make;
        else
            plan.mode = Draw();
        (plan.mode == GamePlan::Mode::Make ? playedMake : playedDecorate) = true;
        if (plan.mode == GamePlan::Mode::Make) {
            plan.secondFlavour = twoFlavours;
            twoFlavours = !twoFlavours;
        }
        plan.bookAtMenu = g == 1;
        plan.scoops = Velto::MathExtensions::RandomBetween(1, 3);
        plan.sprinklesToTheLimit = g == 2;
        plan.picks = static_cast<unsigned>(Velto::MathExtensions::RandomBetween(0, 1 << 20));
        plans.push_back(plan);
    }
    // Restart plays the same mode again, so a game restarts exactly when the next one keeps its mode.
    for (std::size_t i = 0; i + 1 < plans.size(); ++i) {
        plans[i].restart = plans[i + 1].mode == plans[i].mode;
        plans[i + 1].fromMenu = !plans[i].restart;
    }
    if (!plans.empty()) plans.back().restart = Velto::MathExtensions::Random01() < 0.5f;
    for (auto& plan : plans) plan.bookAtMenu = plan.bookAtMenu && plan.fromMenu;
    return plans;
}

void AddGalleryStages(std::vector<Stage>& stages, const GamePlan& plan) {
    const std::vector<std::string> open{"gallery", "gallery-large"};
    stages.push_back({.name = Named(plan, "gallery"),
                      .ready = Landed(kGalleryButton),
                      .act = TapOn(kGalleryButton),
                      .done = Landed(kGalleryClose),
                      .unless = Shows(kPages),
                      .retryAfter = 2,
                      .shot = "gallery",
                      .keeps = open});
    // The newest picture large, when there is one.
    stages.push_back({.name = Named(plan, "gallery-large"),
                      .ready = Landed(kGalleryNewest),
                      .act = TapOn(kGalleryNewest),
                      .done = Shows(kGalleryLarge),
                      .unless = Gone(kGalleryNewest),
                      .retryAfter = 2,
                      .shot = "gallery-large",
                      .keeps = open});
    // Close puts the large picture back first, then closes the gallery.
    stages.push_back({.name = Named(plan, "gallery-closed"),
                      .ready = Landed(kGalleryClose),
                      .act = TapOn(kGalleryClose),
                      .done = Gone(kGalleryPanel),
                      .unless = Gone(kGalleryPanel),
                      .retryAfter = 1.5f,
                      .keeps = open});
}

void AddMenuChoiceStages(std::vector<Stage>& stages, const GamePlan& plan) {
    // The entries fly in and then wobble in place for ever. A run started in the Game scene has no
    // menu to pass.
    if (plan.fromMenu) {
        const auto menu = Landed(kMake) && Landed(kDecorate) && Settled(kBookButton) && Settled(kSettings);
        stages.push_back(
            {.name = Named(plan, "menu"), .ready = menu, .unless = Shows(kPages), .shot = "menu"});
        if (plan.bookAtMenu) AddBookStages(stages, plan);
        AddGalleryStages(stages, plan);
    }
    // A game that starts through restart comes here only when a child took it home.
    const std::string& entry = plan.mode == GamePlan::Mode::Make ? kMake : kDecorate;
    stages.push_back({.name = Named(plan, plan.mode == GamePlan::Mode::Make ? "make" : "decorate-entry"),
                      .ready = Landed(entry),
                      .act = TapOn(entry),
                      .done = Shows(kPages) && Gone(kMake),
                      .unless = Shows(kPages),
                      .retryAfter = 2});
}

}  // namespace Bot
