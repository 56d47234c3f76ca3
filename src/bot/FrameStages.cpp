#include <memory>
#include <string>

#include "bot/Hands.h"
#include "bot/Sight.h"
#include "bot/Stages.h"
#include "core/MathExtensions.h"
#include "platform/Node.h"

namespace Bot {

namespace {

// --- the HUD of the game
const std::string kHud = "Hud";
const std::string kHome = "Hud/BtnHome";
const std::string kBookButton = "Hud/BtnRecipeBook";

// --- the menu: its make entry starts a game
const std::string kMake = "MenuObjects/BtnMake";

// --- the recipe book, an app-wide panel
const std::string kBook = "ZeliRecipeBook";
const std::string kBookPanel = "ZeliRecipeBook/Book/Panel";
const std::string kBookNext = "ZeliRecipeBook/Book/BtnNext";
const std::string kBookPage = "ZeliRecipeBook/Book/Panel/Page/Label";  // "2/5"
const std::string kBookClose = "ZeliRecipeBook/Book/Panel/BtnClose";
const std::string kBookHelp = "ZeliRecipeBook/Book/Panel/BtnHelp";
const std::string kHelpPanel = "ZeliRecipeBook/Help/Panel";
const std::string kHelpNext = "ZeliRecipeBook/Help/Panel/BtnNext";
const std::string kHelpPages[] = {"ZeliRecipeBook/Help/Panel/PageOne", "ZeliRecipeBook/Help/Panel/PageTwo"};
// The first help page's pictures pop in one after another; this one comes last.
const std::string kHelpLastPicture = "ZeliRecipeBook/Help/Panel/PageOne/IceCream";

/// The page indicator shows "n/n".
bool AtLastPage(const Sight& s) {
    const std::string text = s.TextOf(kBookPage);
    const auto slash = text.find('/');
    return slash != std::string::npos && text.substr(0, slash) == text.substr(slash + 1);
}

}  // namespace

std::string Named(const GamePlan& plan, const std::string& name) {
    return plan.number > 1 ? "game " + std::to_string(plan.number) + ": " + name : name;
}

std::function<void(const Sight&, Hands&)> TapOn(std::string path) {
    return [path](const Sight& s, Hands& hands) {
        if (auto at = s.ScreenOf(path)) hands.Play(Gesture::Tap(*at));
    };
}

void AddMenuStages(std::vector<Stage>& stages, const GamePlan& plan) {
    // The entry flies in and then wobbles for ever: seen is as still as it gets. A run started in the
    // kitchen has no menu to pass.
    stages.push_back({.name = Named(plan, "menu"),
                      .ready = Seen(kMake),
                      .act = TapOn(kMake),
                      .done = Shows(kHome),
                      .unless = Shows(kHome),
                      .retryAfter = 2});
}

void AddGameStartStages(std::vector<Stage>& stages, const GamePlan& plan) {
    stages.push_back({.name = Named(plan, "game-start"),
                      .done = Settled(kHome) && Settled(kBookButton),
                      .shot = "game-start"});
}

void AddBookStages(std::vector<Stage>& stages, const GamePlan& plan) {
    stages.push_back({.name = Named(plan, "book-open"),
                      .ready = Settled(kBookButton),
                      .act = TapOn(kBookButton),
                      .done = Settled(kBookPanel) && Settled(kBookNext),
                      .retryAfter = 2,
                      .shot = "book-open"});

    // Each round turns one page; the label changes when it has turned.
    auto before = std::make_shared<std::string>();
    stages.push_back({.name = Named(plan, "book-pages"),
                      .ready = Settled(kBookNext),
                      .act =
                          [before](const Sight& s, Hands& hands) {
                              *before = s.TextOf(kBookPage);
                              TapOn(kBookNext)(s, hands);
                          },
                      .done = {"the book's page number to change",
                               [before](const Sight& s) { return s.TextOf(kBookPage) != *before; }},
                      .until = {"the book's last page", AtLastPage},
                      .retryAfter = 2,
                      .shot = "book-page"});

    stages.push_back({.name = Named(plan, "help-open"),
                      .ready = Settled(kBookHelp),
                      .act = TapOn(kBookHelp),
                      .done = Settled(kHelpPanel) && Seen(kHelpLastPicture) && Settled(kHelpLastPicture),
                      .retryAfter = 2,
                      .shot = "help-1"});
    stages.push_back({.name = Named(plan, "help-next"),
                      .ready = Settled(kHelpNext),
                      .act = TapOn(kHelpNext),
                      .done = Settled(kHelpPages[1]),
                      .retryAfter = 2,
                      .shot = "help-2"});
    // Past the last help page the book comes back.
    stages.push_back({.name = Named(plan, "help-close"),
                      .ready = Settled(kHelpNext),
                      .act = TapOn(kHelpNext),
                      .done = Gone(kHelpPanel) && Settled(kBookClose),
                      .retryAfter = 2});
    stages.push_back({.name = Named(plan, "book-close"),
                      .ready = Settled(kBookClose),
                      .act = TapOn(kBookClose),
                      .done = Gone(kBook),
                      .retryAfter = 2,
                      .shot = "book-closed"});
}

void AddHomeStages(std::vector<Stage>& stages, const GamePlan& plan) {
    // The old HUD goes with the old game; a player sees the cover, then the menu.
    auto old = std::make_shared<Platform::NodeRef>();
    stages.push_back({.name = Named(plan, "home"),
                      .ready = Settled(kHome),
                      .act =
                          [old](const Sight& s, Hands& hands) {
                              if (auto* hud = s.Find(kHud)) *old = hud->Ref();
                              TapOn(kHome)(s, hands);
                          },
                      .done = {"the menu", [old](const Sight& s) { return !old->Get() && s.Shows(kMake); }},
                      .retryAfter = 3});
}

std::vector<Stage> PlayThrough(int games) {
    std::vector<Stage> stages;
    for (const GamePlan& plan : PlanGames(games)) {
        AddMenuChoiceStages(stages, plan);
        if (plan.mode == GamePlan::Mode::Make) {
            AddGameStartStages(stages, plan);
            AddMixingStages(stages, plan);
            AddFreezingStages(stages, plan);
        }
        AddDecorateStages(stages, plan);
    }
    return stages;
}

}  // namespace Bot
