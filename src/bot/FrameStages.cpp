/*
 * Builds the list of stages that plays the game from menu to decorating, as data: the functions
 * append to a vector or return a value, and nothing is tapped while they run. PlayThrough is the
 * entry for whole games. It takes the plans from PlanGames, appends the stages of each in playing
 * order and labels them with their place and game. The conditions and actions stored in a stage
 * look nodes up by path when they are called, so they work on the scene of that moment. Where a
 * stage has to compare before with after, its act and done share one value on the heap.
 */
#include <memory>
#include <string>

#include "bot/Hands.h"
#include "bot/Sight.h"
#include "bot/Stages.h"
#include "core/MathExtensions.h"
#include "core/NodeNames.h"
#include "platform/scene/Node.h"

namespace Names = Velto::NodeNames;

namespace Bot {

namespace {

// --- the HUD of the game
const std::string kHud = Names::kHud;
const std::string kHome = Names::Path({Names::kHud, Names::kBtnHome});
const std::string kBookButton = Names::Path({Names::kHud, Names::kBtnRecipeBook});

// --- the menu: its make entry starts a game
const std::string kMake = Names::Path({Names::kMenuObjects, Names::kBtnMake});

// --- the recipe book, an app-wide panel
const std::string kBook = Names::kZeliRecipeBook;
const std::string kBookPanel = Names::Path({Names::kZeliRecipeBook, Names::kBook, Names::kPanel});
const std::string kBookNext = Names::Path({Names::kZeliRecipeBook, Names::kBook, Names::kBtnNext});
// Built from kBookPanel, so it has to stay below it: constants of one source file are initialised
// from top to bottom, and a path built too early would start from an empty string.
const std::string kBookPage = Names::Path({kBookPanel, Names::kPage, Names::kLabel});  // "2/5"
const std::string kBookClose = Names::Path({kBookPanel, Names::kBtnClose});
const std::string kBookHelp = Names::Path({kBookPanel, Names::kBtnHelp});
const std::string kHelpPanel = Names::Path({Names::kZeliRecipeBook, Names::kHelp, Names::kPanel});
const std::string kHelpNext = Names::Path({kHelpPanel, Names::kBtnNext});
const std::string kHelpPages[] = {Names::Path({kHelpPanel, Names::kPageOne}),
                                  Names::Path({kHelpPanel, Names::kPageTwo})};
// The first help page's pictures pop in one after another; this one comes last.
const std::string kHelpLastPicture = Names::Path({kHelpPanel, Names::kPageOne, Names::kIceCream});

/// The page indicator shows "n/n".
bool AtLastPage(const Sight& s) {
    const std::string text = s.TextOf(kBookPage);
    const auto slash = text.find('/');
    // Compares the text on both sides of the slash: "2/5" gives "2" and "5", so false; "5/5" gives
    // true. A label without a slash, or an empty one, counts as not the last page.
    return slash != std::string::npos && text.substr(0, slash) == text.substr(slash + 1);
}

}  // namespace

// Keeps stage names distinct across games: for "menu", game 1 gives "menu" and game 2 gives "game
// 2: menu".
std::string Named(const GamePlan& plan, const std::string& name) {
    return plan.number > 1 ? "game " + std::to_string(plan.number) + ": " + name : name;
}

// Returns an action that owns a copy of the path, since it outlives this call, and finds the node
// anew each time it runs. If the node is missing, inactive or covered at the chosen spot, no
// gesture is queued and the caller is not told; a stage learns of it only because its done
// condition stays false.
std::function<void(const Sight&, Hands&)> TapOn(std::string path) {
    return [path](const Sight& s, Hands& hands) {
        const Platform::Node* n = s.Find(path);
        if (!n || !n->ActiveInHierarchy()) return;
        // Anywhere on it, as a child taps; never where something drawn over it would take the tap.
        const Platform::Vec2 at = s.SpotOn(*n);
        if (s.Uncovered(*n, at)) hands.Play(Gesture::Tap(at));
    };
}

void AddMenuStages(std::vector<Stage>& stages, const GamePlan& plan) {
    // The entry flies in and then wobbles for ever: seen is as still as it gets. A run started in the
    // kitchen has no menu to pass.
    stages.push_back({.name = Named(plan, "menu"),
                      .ready = Landed(kMake),
                      .act = TapOn(kMake),
                      .done = Shows(kHome),
                      .unless = Shows(kHome),
                      .retryAfter = 2});
}

void AddGameStartStages(std::vector<Stage>& stages, const GamePlan& plan) {
    // Has no act: it only waits until both HUD buttons have settled.
    stages.push_back({.name = Named(plan, "game-start"),
                      .done = Settled(kHome) && Settled(kBookButton),
                      .shot = "game-start"});
}

// The order matters: the help button lies inside the book's panel, so the help stages must run
// while the book is open, and the book is closed last.
void AddBookStages(std::vector<Stage>& stages, const GamePlan& plan) {
    stages.push_back({.name = Named(plan, "book-open"),
                      .ready = Landed(kBookButton),
                      .act = TapOn(kBookButton),
                      .done = Settled(kBookPanel) && Settled(kBookNext),
                      .retryAfter = 2,
                      .shot = "book-open",
                      .keeps = {"book"}});

    // Each round turns one page; the label changes when it has turned.
    auto before = std::make_shared<std::string>();
    // The act and done lambdas are stored separately, so they share the string through a pointer;
    // a plain copy in each would never show done what act wrote. With "2/5" stored, done holds
    // once the label reads anything else, such as "3/5".
    stages.push_back({.name = Named(plan, "book-pages"),
                      .ready = Landed(kBookNext),
                      .act =
                          [before](const Sight& s, Hands& hands) {
                              *before = s.TextOf(kBookPage);
                              // Play only queues the tap, so the label stored above is still that
                              // of the page about to be turned.
                              TapOn(kBookNext)(s, hands);
                          },
                      .done = {"the book's page number to change",
                               [before](const Sight& s) { return s.TextOf(kBookPage) != *before; }},
                      .until = {"the book's last page", AtLastPage},
                      .retryAfter = 2,
                      .shot = "book-page",
                      .keeps = {"book"}});

    stages.push_back({.name = Named(plan, "help-open"),
                      .ready = Landed(kBookHelp),
                      .act = TapOn(kBookHelp),
                      .done = Settled(kHelpPanel) && Seen(kHelpLastPicture) && Settled(kHelpLastPicture),
                      .retryAfter = 2,
                      .shot = "help-1",
                      .keeps = {"book", "help"}});
    // This stage and help-close tap the same button. What tells them apart is the result: here the
    // second page settles, there the whole help panel goes.
    stages.push_back({.name = Named(plan, "help-next"),
                      .ready = Landed(kHelpNext),
                      .act = TapOn(kHelpNext),
                      .done = Settled(kHelpPages[1]),
                      .retryAfter = 2,
                      .shot = "help-2",
                      .keeps = {"book", "help"}});
    // Past the last help page the book comes back.
    stages.push_back({.name = Named(plan, "help-close"),
                      .ready = Landed(kHelpNext),
                      .act = TapOn(kHelpNext),
                      .done = Gone(kHelpPanel) && Settled(kBookClose),
                      .retryAfter = 2,
                      .keeps = {"book", "help"}});
    // Waits for the book's root to go, not just the panel that holds the button.
    stages.push_back({.name = Named(plan, "book-close"),
                      .ready = Landed(kBookClose),
                      .act = TapOn(kBookClose),
                      .done = Gone(kBook),
                      .retryAfter = 2,
                      .shot = "book-closed",
                      .keeps = {"book"}});
}

void AddHomeStages(std::vector<Stage>& stages, const GamePlan& plan) {
    // The old HUD goes with the old game; a player sees the cover, then the menu.
    auto old = std::make_shared<Platform::NodeRef>();
    stages.push_back({.name = Named(plan, "home"),
                      .ready = Landed(kHome),
                      .act =
                          [old](const Sight& s, Hands& hands) {
                              // Holds on to this very HUD node, so done can ask whether it is gone
                              // without going by its path. If no HUD is found, the reference from
                              // an earlier call stays.
                              if (auto* hud = s.Find(kHud)) *old = hud->Ref();
                              TapOn(kHome)(s, hands);
                          },
                      .done = {"the menu", [old](const Sight& s) { return !old->Get() && s.Shows(kMake); }},
                      .retryAfter = 3});
}

std::vector<Overlay> GameOverlays() {
    // The topmost first: each covers those after it.
    const auto closing = [](std::string name, std::string panel, std::string button) {
        // Only the name is moved. The button's path is needed twice, to wait for it and to tap it,
        // so it must stay intact.
        return Overlay{
            .name = std::move(name), .open = Shows(panel), .ready = Landed(button), .close = TapOn(button)};
    };
    const std::string gallery = Names::Path({Names::kHud, Names::kGallery, Names::kPanel});
    const std::string gate = Names::Path({Names::kTikoParentalGate, Names::kGate});
    const std::string settings = Names::Path({Names::kZeliSettings, Names::kPanel});
    // The board lies inside the settings panel and privacy inside the board, so privacy has to be
    // listed before settings below.
    const std::string board = Names::Path({settings, Names::kBoard});
    const std::string privacy = Names::Path({board, Names::kPrivacy});
    return {// Close puts the large picture back first.
            closing("gallery-large", Names::Path({gallery, Names::kLarge}),
                    Names::Path({gallery, Names::kBtnClose})),
            closing("gallery", gallery, Names::Path({gallery, Names::kBtnClose})),
            closing("gate", gate, Names::Path({gate, Names::kBoard, Names::kBtnClose})),
            closing("privacy", privacy, Names::Path({privacy, Names::kBtnClose})),
            closing("settings", settings, Names::Path({board, Names::kBtnClose})),
            // Past its last page the help gives the book back.
            closing("help", kHelpPanel, kHelpNext), closing("book", kBookPanel, kBookClose)};
}

Script PlayThrough(int games) {
    Script script{.overlays = GameOverlays()};
    auto& stages = script.stages;
    // Stamps everything from the index to the end of the list, so it must run right after a group
    // is appended and before the next one. With from at 3 and 8 stages in the list, it labels 3 to
    // 7. An index stays valid when push_back reallocates the vector; an iterator would not.
    const auto at = [&](std::size_t from, const GamePlan& plan, const std::string& place) {
        for (std::size_t i = from; i < stages.size(); ++i) {
            stages[i].place = place;
            stages[i].game = plan.number;
        }
    };
    for (const GamePlan& plan : PlanGames(games)) {
        std::size_t from = stages.size();
        AddMenuChoiceStages(stages, plan);
        at(from, plan, "Menu");
        from = stages.size();
        // A plan in another mode goes from the menu straight to decorating.
        if (plan.mode == GamePlan::Mode::Make) {
            AddGameStartStages(stages, plan);
            AddMixingStages(stages, plan);
            // The game-start stages fall into this range too, so they carry the mixing page as
            // their place.
            at(from, plan, Names::Path({"Game", Names::kPageMixing}));
            from = stages.size();
            AddFreezingStages(stages, plan);
            at(from, plan, Names::Path({"Game", Names::kPageFreezing}));
            // Moves past the freezing stages; otherwise the decorating label below would overwrite
            // theirs.
            from = stages.size();
        }
        AddDecorateStages(stages, plan);
        at(from, plan, Names::Path({"Game", Names::kPageDecorate}));
    }
    return script;
}

}  // namespace Bot
