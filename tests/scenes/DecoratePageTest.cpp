/*
 * Plays the decorating stage with simulated fingers: a cone is put on the plate, flavours are
 * stacked from the ice box, toppings are pulled from the panel, and the finished ice cream is
 * eaten. The stage helpers build on one another, since toppings can be reached only after a scoop
 * is on the cone, and game over follows from Next or from one topping piece too many. Input is
 * queued and takes effect as frames run, so the helpers wait for slides and stacking to end before
 * they read positions. Most tests steer by what is on screen, then check the components behind it,
 * while the OwnCream tests set up their mix through the controller.
 */
#include "scenes/DecoratePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/VEngine.h"
#include "food/TikoFoodGameBiteable.h"
#include "food/TikoFoodGameButton.h"
#include "food/TikoFoodGameScrollItemGroup.h"
#include "food/TikoFoodGameScrollSnap.h"
#include "food/TikoFoodGameToppingTarget.h"
#include "food/TikoFoodGameToppingTargetItem.h"
#include "food/recipes/TikoFoodRecipeSystem.h"
#include "icecream/ZeliGameCelebration.h"
#include "icecream/ZeliGameConeScrollItem.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliGameIceBoxScroll.h"
#include "icecream/ZeliGameIceBoxScrollGroup.h"
#include "icecream/ZeliGameIceBoxScrollItem.h"
#include "icecream/ZeliGameIceCone.h"
#include "icecream/ZeliGameIceCream.h"
#include "icecream/ZeliGamePageDecorate.h"
#include "icecream/ZeliGameScrollTopping.h"
#include "icecream/ZeliGameScrollToppingItem.h"
#include "icecream/ZeliGameScrollToppings.h"
#include "icecream/ZeliGameTalkingPanda.h"
#include "icecream/ZeliPanda.h"
#include "icecream/ZeliSystem.h"
#include "locale/TikoSettings.h"
#include "platform/App.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneRig.h"
#include "ui/TikoHudScrollGroup.h"

namespace {

using Platform::Node;
using Platform::Vec2;
using Tiko::IceCream::ZeliGameController;
using Tiko::IceCream::ZeliGamePageDecorate;

using SceneTest::ReadFile;

/// The real "Game" scene with the baked assets, played with a finger: cones, tubs and toppings are
/// pressed and dragged through the event system where the camera shows them.
class DecoratePage : public SceneTest::IceCreamRig {
  protected:
    /// A game in mode "decorate" after the recipes were found, in this order.
    void StartDecorating(const std::vector<std::string>& discoveries) {
        // The scene is loaded a second time after the unlocks so that the ice box is built with
        // them; without discoveries the first load will do. HasFatalFailure is asked because a
        // failed ASSERT inside StartGame leaves only that function, not this one.
        StartGame("decorate", 1);
        if (HasFatalFailure() || discoveries.empty()) return;
        // Each recipe here is made of a single ingredient with the same id. The order of the list
        // matters: the ice box shows the newest discovery first, so the last id ends up in the
        // first tub.
        for (const auto& id : discoveries) ASSERT_TRUE(Recipes().TryUnlockRecipe({id}).has_value()) << id;
        Load("Game", 1);
    }
    bool Until(const std::function<bool()>& done, int limit = 600) { return SceneRig::Until(done, limit); }

    // Looked up at each call instead of being kept, because a Load replaces the scene. References
    // taken through these helpers must not be used across a Load either.
    ZeliGamePageDecorate& Page() const { return *app->GetWorld().FindComponent<ZeliGamePageDecorate>(true); }
    Tiko::IceCream::ZeliGameIceCone& Cone() const { return *Page().iceCone; }
    Tiko::IceCream::ZeliGameIceBoxScroll& IceBox() const { return *Page().iceBoxScroll; }
    Tiko::IceCream::ZeliGameScrollToppings& Toppings() const { return *Page().toppingsScroll; }

    // --- fingers
    static Vec2 Where(const Node& n) { return n.Position().XY(); }
    // A button that is still sliding does not answer a tap, and its place on the screen changes
    // from frame to frame. Waiting first makes sure the tap counts and that ScreenOf gives the
    // resting place.
    void TapButton(const Tiko::Food::TikoFoodGameButton& btn, int finger = 0) {
        ASSERT_TRUE(Until([&] { return btn.GetNode().ActiveSelf() && !btn.IsMoving() && !btn.IsWaiting(); }));
        TapAt(ScreenOf(btn.GetNode()), finger);
    }
    /// Presses at from, pulls the finger through the given points (a frame each) and lifts it at the
    /// last one.
    void Drag(Vec2 from, const std::vector<Vec2>& through, int finger = 0, bool lift = true) {
        // Down, each move and up get a frame of their own, so the game sees a path with steps and
        // not one jump from start to end.
        app->QueuePointerDown(finger, Screen(from));
        Frames(1);
        for (Vec2 p : through) {
            app->QueuePointerMove(finger, Screen(p));
            Frames(1);
        }
        // With lift false the finger stays down where the path ends, and the caller queues the
        // later moves and the release itself.
        if (!lift) return;
        // The release happens at the last point, so through must hold at least one point when the
        // finger is lifted.
        app->QueuePointerUp(finger, Screen(through.back()));
        Frames(1);
    }

    // --- the stages
    void ToScoops() {
        // The wait for the slide matters to what follows: tubs are tapped at the position they
        // have at that moment, which would be out of date a frame later if the box were still
        // moving.
        TapButton(*Page().btnNext);
        ASSERT_TRUE(Until([&] { return IceBox().GetNode().ActiveSelf() && !IceBox().IsSliding(); }));
    }
    Tiko::IceCream::ZeliGameIceBoxScrollItem& Tub(int page, int idx) const {
        // Page and index count from 0, and at() throws for a tub that does not exist. The cast
        // relies on the ice box holding nothing but tub items.
        auto items = IceBox().Pages().at(static_cast<std::size_t>(page))->Items();
        return *dynamic_cast<Tiko::IceCream::ZeliGameIceBoxScrollItem*>(
            items.at(static_cast<std::size_t>(idx)));
    }
    void TapTub(int page, int idx) {
        TapWorld(Where(Tub(page, idx).GetNode()));
        // The next scoop is tapped only once this one has been stacked. Tapping a placeholder adds
        // nothing, so callers check the scoop count themselves.
        ASSERT_TRUE(Until([&] { return !Cone().IsStacking; }));
    }
    void ToToppings() {
        // Works only with a scoop on the cone. On an empty cone Next leaves the ice box open, and
        // the wait for the toppings panel would fail.
        TapButton(*Page().btnNext);
        ASSERT_TRUE(Until([&] { return Toppings().GetNode().ActiveSelf() && !Toppings().IsSliding(); }));
    }
    Tiko::IceCream::ZeliGameScrollToppingItem& ToppingItem(const std::string& id) const {
        // The search takes in inactive items too, so a topping of the hidden kind is found as
        // well. To drag it, its kind has to be shown first.
        for (auto* item : app->GetWorld().FindComponents<Tiko::IceCream::ZeliGameScrollToppingItem>(true))
            if (item->id == id) return *item;
        ADD_FAILURE() << "no topping " << id;
        // ADD_FAILURE records the failure but does not return, and a reference must still be
        // handed back, so any topping item stands in.
        return *app->GetWorld().FindComponent<Tiko::IceCream::ZeliGameScrollToppingItem>(true);
    }
    /// Where a dropped topping lands on the bottom scoop.
    Vec2 OnBottomScoop() const { return Where(Cone().Creams().front()->GetNode()); }
    /// Pulls a topping of the shown kind out to the right and lets it go at to.
    void DropTopping(const std::string& id, Vec2 to, int finger = 0, bool lift = true) {
        // The start is read before the drag begins. The finger goes 0.4 right, then 1.5, which is
        // past the one unit needed to pull a topping out of the panel, and only then heads for its
        // goal.
        const Vec2 at = Where(ToppingItem(id).GetNode());
        Drag(at, {at + Vec2{0.4f, 0}, at + Vec2{1.5f, 0}, to}, finger, lift);
    }
    /// Pulls a jar of the shown kind out and shakes it to and fro across a strip of width `across`
    /// about centre, `passes` times, a small step a frame, then lifts (unless lift is false).
    void Shake(const std::string& id, Vec2 centre, float across, int passes, bool lift = true) {
        const Vec2 at = Where(ToppingItem(id).GetNode());
        std::vector<Vec2> path{at + Vec2{0.4f, 0}, at + Vec2{1.5f, 0}};
        const Vec2 left = centre - Vec2{across / 2, 0}, right = centre + Vec2{across / 2, 0};
        // Glides from the pulled-out point to the left end of the strip in 20 steps. The step for
        // i = 0 repeats path[1], which holds the finger still for a frame.
        for (int i = 0; i <= 20; ++i) path.push_back(Vec2::Lerp(path[1], left, static_cast<float>(i) / 20));
        // Even passes run left to right and odd ones back, each in 16 steps. With across 1.6 the
        // jar moves 0.1 a frame. Two passes give 2 + 21 + 32 = 55 points and end at the left,
        // while a single pass ends at the right, which decides where the jar is let go.
        for (int p = 0; p < passes; ++p)
            for (int i = 1; i <= 16; ++i) {
                const float t = static_cast<float>(i) / 16;
                path.push_back(p % 2 == 0 ? Vec2::Lerp(left, right, t) : Vec2::Lerp(right, left, t));
            }
        Drag(at, path, 0, lift);
    }
    /// The sprinkles that stay: placed and not falling away.
    std::vector<Tiko::Food::TikoFoodGameToppingTargetItem*> Staying() const {
        std::vector<Tiko::Food::TikoFoodGameToppingTargetItem*> out;
        // Pieces that miss the ice cream stay in the target's list while they fall, so the list
        // alone would count too many.
        for (auto* item : Page().toppingTarget->Items())
            if (!item->IsTrashing() && item->GetNode().ActiveSelf()) out.push_back(item);
        return out;
    }
    // Changes kind the way a player does, by tapping the tab, and checks at once that the panel
    // followed. Later drags depend on it, since they start at the place of an item of that kind.
    void ShowKind(const std::string& kind) {
        TapWorld(Where(*Toppings().GetNode().Find("Kind_" + kind)));
        ASSERT_EQ(Toppings().CurActiveScroll()->id, kind);
    }
};

std::vector<std::string> Ids(const Tiko::TikoHudScrollGroup& group) {
    std::vector<std::string> ids;
    for (auto* item : group.Items()) {
        auto* tub = dynamic_cast<Tiko::IceCream::ZeliGameIceBoxScrollItem*>(item);
        // A locked tub reads as "?" whatever id it carries, so a placeholder cannot be mistaken
        // for a discovered flavour in the comparisons.
        ids.push_back(tub->Model().isUnlocked ? tub->id : "?");
    }
    return ids;
}

class DecorateModes : public DecoratePage, public ::testing::WithParamInterface<const char*> {};

TEST_P(DecorateModes, TheStripsFindEveryCupConeAndTopping) {
    const std::string mode = GetParam();
    // The scene is loaded directly with launch options, without any discovery, so both modes are
    // checked in the state of a first game.
    Scenes::SetLaunchOptions({.mode = mode});
    ASSERT_TRUE(app->Scenes().LoadSceneNow("Game"));
    Frames(1);
    // Mode "decorate" opens on page 2 by itself. Mode "make" begins two pages earlier and has to
    // be moved on before the same checks can apply.
    if (mode == "make") {
        Gc().NextPage();
        Gc().NextPage();
        Frames(1);
    }
    ASSERT_EQ(Gc().CurPage(), 2);
    ASSERT_TRUE(Page().GetNode().ActiveSelf());

    const auto& cones = Page().selectConeScroll->Groups();
    ASSERT_EQ(cones.size(), 1u);
    // The first count covers the whole scene, hidden items included, and the second only what the
    // strip has gathered. Both being 4 shows that no cone was left out of the strip.
    EXPECT_EQ(app->GetWorld().FindComponents<Tiko::IceCream::ZeliGameConeScrollItem>(true).size(), 4u);
    EXPECT_EQ(cones.front()->Items().size(), 4u);

    ASSERT_EQ(Toppings().scrolls.size(), 2u);
    const std::size_t expected[] = {4, 6};
    // The items are added up over all pages of a kind. The six sprinkles sit on more than one
    // page, so looking at the first group alone would come up short.
    for (std::size_t k = 0; k < 2; ++k) {
        std::size_t n = 0;
        for (auto* g : Toppings().scrolls[k]->Groups()) n += g->Items().size();
        EXPECT_EQ(n, expected[k]) << Toppings().scrolls[k]->id;
    }
    // Nothing discovered yet: the ice box still offers a flavour.
    ASSERT_EQ(IceBox().Groups().size(), 1u);
    EXPECT_EQ(Ids(*IceBox().Groups().front()), (std::vector<std::string>{"vanilla", "?", "?", "?", "?"}));
}

// The lambda puts the mode into the test's name, so a failure says whether "decorate" or "make"
// broke.
INSTANTIATE_TEST_SUITE_P(BothModes, DecorateModes, ::testing::Values("decorate", "make"),
                         [](const auto& i) { return std::string(i.param); });

TEST_F(DecoratePage, ACupTappedInTheStripGoesOnThePlate) {
    StartDecorating({});
    auto* item = app->GetWorld().FindComponents<Tiko::IceCream::ZeliGameConeScrollItem>().at(1);
    // The strip has to stand still first, or the tap would land where the cup was and not where it
    // is.
    ASSERT_TRUE(Until([&] { return !Page().selectConeScroll->IsMoving(); }));
    TapWorld(Where(item->GetNode()));
    EXPECT_EQ(Cone().srCone->sprite, Platform::Resources::LoadSprite("cones/" + item->id));
}

TEST_F(DecoratePage, SevenDiscoveriesFillTwoPagesNewestFirstAndAPlaceholderIgnoresTaps) {
    StartDecorating({"vanilla", "strawberry", "chocolate", "banana", "mango", "blueberry", "mint"});
    ToScoops();
    // A page holds five tubs. Seven discoveries fill the first page and leave two for the second,
    // which is made up to five with three placeholders.
    ASSERT_EQ(IceBox().Groups().size(), 2u);
    EXPECT_EQ(Ids(*IceBox().Groups()[0]),
              (std::vector<std::string>{"mint", "blueberry", "mango", "banana", "chocolate"}));
    EXPECT_EQ(Ids(*IceBox().Groups()[1]), (std::vector<std::string>{"strawberry", "vanilla", "?", "?", "?"}));

    // A swipe up shows the second page; its placeholder does nothing, a flavour adds a scoop.
    const Vec2 mid = Where(Tub(0, 2).GetNode());
    // The finger moves half a unit and then three units up from the middle tub. The wait that
    // follows lets the page snap into place before its tubs are tapped.
    Drag(mid, {mid + Vec2{0, 0.5f}, mid + Vec2{0, 3}});
    ASSERT_TRUE(Until([&] { return !IceBox().Groups()[1]->IsSnapping(); }));
    EXPECT_EQ(IceBox().CurScrollIdx(), 1);
    // Tub 3 of the second page is one of the three placeholders, and tub 0 is strawberry, the
    // sixth newest.
    TapTub(1, 3);
    EXPECT_EQ(Cone().StackedCreamCount(), 0);
    TapTub(1, 0);
    EXPECT_EQ(Cone().StackedCreamCount(), 1);
    EXPECT_EQ(Cone().Creams().front()->srCream->sprite, Platform::Resources::LoadSprite("scoops/strawberry"));
}

TEST_F(DecoratePage, EveryTubIsNamedInTheChosenLanguageInCapitalsAndPlaceholdersAreLockedVanilla) {
    struct Case {
        const char* lang;
        std::vector<std::string> titles;
    };
    for (const Case& c : {Case{"en", {"MANGO SUNSHINE", "STRAWBERRY SMILE", "???", "???", "???"}},
                          // Polish capitals beyond Latin-1: the book's and the verdict's own function.
                          Case{"pl", {"MANGOWE SŁONKO", "TRUSKAWKOWY UŚMIECH", "???", "???", "???"}}}) {
        SCOPED_TRACE(c.lang);
        StartDecorating({"strawberry", "mango"});
        // The language is set once the game is running, and the scene is then loaded again so that
        // the titles are made in that language.
        Velto::VEngine::Instance()->GetSystem<Tiko::TikoSettings>()->SetLanguage(c.lang);
        Load("Game", 1);
        ToScoops();
        std::vector<std::string> titles;
        for (int i = 0; i < 5; ++i) {
            const auto& tub = Tub(0, i);
            ASSERT_NE(tub.txtTitle, nullptr);
            EXPECT_TRUE(tub.txtTitle->GetNode().ActiveInHierarchy()) << i;
            titles.push_back(tub.txtTitle->text);
        }
        EXPECT_EQ(titles, c.titles);
        const auto& placeholder = Tub(0, 2);
        EXPECT_EQ(placeholder.boundRenderer->sprite, Platform::Resources::LoadSprite("icebox/vanilla"));
        EXPECT_EQ(placeholder.boundRenderer->material, Platform::Material::Locked);
        EXPECT_EQ(Tub(0, 0).boundRenderer->material, Platform::Material::Normal);
    }
}

TEST_F(DecoratePage, AToppingComesOutOnlyOnceTheFingerHasGoneMoreThanAUnitRight) {
    StartDecorating({"mango"});
    ToScoops();
    TapTub(0, 0);
    ToToppings();
    Node& dragged = *app->GetWorld().FindDeep("DraggedTopping");
    // The page's height tells whether the panel was scrolled. Together with the dragged node it
    // shows which of the two took the finger's movement.
    Node& page = Toppings().CurActiveScroll()->Groups().front()->GetNode();
    struct Case {
        float right;
        bool pulledOut;
    };
    // The cases lie on either side of one unit. At 0.8 the finger stops at 0.24, 0.48 and 0.8 and
    // never gets past it; at 1.2 it stops at 0.36, 0.72 and 1.2, so only the last step crosses.
    for (const Case& c : {Case{0.8f, false}, Case{1.2f, true}}) {
        SCOPED_TRACE(c.right);
        const Vec2 at = Where(ToppingItem("syrup_caramel").GetNode());
        const float pageY = page.Position().y;
        // Right in small steps, as a finger goes, then straight down.
        Drag(at, {at + Vec2{0.3f * c.right, 0}, at + Vec2{0.6f * c.right, 0}, at + Vec2{c.right, 0}}, 0,
             false);
        EXPECT_EQ(dragged.ActiveSelf(), c.pulledOut);
        // The same 1.5 downwards is used in both cases, and what it moves depends on whether the
        // topping came out: the topping itself, or the panel.
        const Vec2 down = at + Vec2{c.right, -1.5f};
        app->QueuePointerMove(0, Screen(down));
        Frames(1);
        if (c.pulledOut) {
            EXPECT_NEAR(dragged.Position().x, down.x, 0.01f) << "the topping follows the finger";
            EXPECT_NEAR(dragged.Position().y, down.y, 0.01f);
            EXPECT_FLOAT_EQ(page.Position().y, pageY) << "the panel holds still under a pulled topping";
        } else {
            EXPECT_FALSE(dragged.ActiveSelf());
            EXPECT_LT(page.Position().y, pageY - 0.5f) << "short of a unit, the finger scrolls the panel";
        }
        app->QueuePointerUp(0, Screen(down));
        Frames(1);
        // The scrolled panel has to settle before the next case reads the topping's position
        // again.
        ASSERT_TRUE(Until([&] { return !Toppings().CurActiveScroll()->Groups().front()->IsSnapping(); }));
        EXPECT_FALSE(dragged.ActiveSelf());
    }
}

TEST_F(DecoratePage, NextAndPrevPageOnlyTheShownKindAndSwitchingShowsOnlyThatKind) {
    StartDecorating({"mango"});
    ToScoops();
    TapTub(0, 0);
    ToToppings();
    auto& syrups = *Toppings().scrolls[0];
    auto& sprinkles = *Toppings().scrolls[1];
    ASSERT_EQ(syrups.id, "syrup");
    ASSERT_EQ(sprinkles.id, "sprinkle");
    // Reads the nodes anew at each call, in the order syrups, sprinkles, so one comparison shows
    // both that the right kind appeared and that the other went.
    const auto shown = [&] {
        return std::vector<bool>{syrups.GetNode().ActiveSelf(), sprinkles.GetNode().ActiveSelf()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false})) << "syrups first";

    ShowKind("sprinkle");
    EXPECT_EQ(shown(), (std::vector<bool>{false, true}));
    // Six sprinkles on pages of four: two pages; the four syrups have one.
    Toppings().Next();
    // Gives the page change time to finish before the index is read.
    Frames(30);
    EXPECT_EQ(sprinkles.CurScrollIdx(), 1);
    EXPECT_EQ(syrups.CurScrollIdx(), 0);
    Toppings().Next();
    Frames(30);
    EXPECT_EQ(sprinkles.CurScrollIdx(), 1) << "no page beyond the last";

    ShowKind("syrup");
    EXPECT_EQ(shown(), (std::vector<bool>{true, false}));
    // Syrups have one page, so Next has nowhere to go. The sprinkles still being on page 1 shows
    // that the call did not reach the hidden kind.
    Toppings().Next();
    Frames(30);
    EXPECT_EQ(syrups.CurScrollIdx(), 0);
    EXPECT_EQ(sprinkles.CurScrollIdx(), 1) << "the hidden kind keeps its page";

    ShowKind("sprinkle");
    Toppings().Prev();
    Frames(30);
    EXPECT_EQ(sprinkles.CurScrollIdx(), 0);
    EXPECT_EQ(syrups.CurScrollIdx(), 0);
}

TEST_F(DecoratePage, AFlavourTheCatalogueNoLongerHasKeepsATubAndThePageItsShape) {
    // The newest discovery is a recipe a later catalogue dropped: no name and no picture of its own.
    std::ofstream(data.Path() / "tikoRecipes.json")
        << R"({"ingreds":[],"recipes":[{"id":"mango","isUnlocked":true,"isNew":false},)"
           R"({"id":"retired","isUnlocked":true,"isNew":false}]})";
    // The progress file is written before the game starts so that it is read as saved progress.
    // The temporary stream closes at the end of its statement, so the text is complete by then. An
    // empty list keeps StartDecorating from unlocking anything on top.
    StartDecorating({});
    ToScoops();
    const auto& retired = Tub(0, 0);
    // "retired" stands last in the file and is therefore the newest, which puts it in the first
    // tub.
    ASSERT_EQ(retired.id, "retired");
    EXPECT_EQ(retired.boundRenderer->sprite, Platform::Resources::LoadSprite("icebox/vanilla"));
    EXPECT_EQ(retired.boundRenderer->material, Platform::Material::Normal);
    EXPECT_FALSE(retired.txtTitle->GetNode().ActiveSelf()) << "no name, no empty sticker";
    EXPECT_EQ(Tub(0, 1).txtTitle->text, "MANGO SUNSHINE");
    // Five tubs down the tray, two units apart at least: none stacked on another.
    for (int i = 1; i < 5; ++i)
        EXPECT_GT(Where(Tub(0, i - 1).GetNode()).y - Where(Tub(0, i).GetNode()).y, 2.0f) << i;
}

TEST_F(DecoratePage, AFourthFlavourOnThreeSlotsLetsTheBottomScoopGo) {
    StartDecorating({"vanilla", "strawberry", "chocolate", "mango"});
    ToScoops();
    // Newest first: mango, chocolate, strawberry, vanilla.
    for (int i = 0; i < 4; ++i) TapTub(0, i);
    // Mango was tapped first and so lay at the bottom. The fourth scoop pushes it out and the
    // others move down, which leaves chocolate, strawberry and vanilla, read from the bottom up.
    ASSERT_EQ(Cone().StackedCreamCount(), 3);
    std::vector<std::shared_ptr<const Platform::Sprite>> stack;
    for (auto* cream : Cone().Creams()) {
        EXPECT_TRUE(cream->GetNode().ActiveSelf());
        stack.push_back(cream->srCream->sprite);
    }
    EXPECT_EQ(stack, (std::vector<std::shared_ptr<const Platform::Sprite>>{
                         Platform::Resources::LoadSprite("scoops/chocolate"),
                         Platform::Resources::LoadSprite("scoops/strawberry"),
                         Platform::Resources::LoadSprite("scoops/vanilla")}));
    // Settled one above the other, drawn bottom first.
    const auto& creams = Cone().Creams();
    for (std::size_t i = 1; i < creams.size(); ++i) {
        EXPECT_NEAR(creams[i]->GetNode().Position().y - creams[i - 1]->GetNode().Position().y, 1.5f, 0.01f);
        // Compared with the syrup of the scoop below and not just its cream: a syrup drawn later
        // than the next scoop would run over it.
        EXPECT_GT(creams[i]->srCream->sortingOrder, creams[i - 1]->srSyrup->sortingOrder);
    }
}

TEST_F(DecoratePage, AFlavourIsAskedForThenToppingsGoOnAndEatingEndsTheGame) {
    StartDecorating({"mango"});
    ToScoops();
    // Next is pressed with an empty cone. The stage must not change, and the panda asks for a
    // flavour instead.
    TapButton(*Page().btnNext);
    auto& panda = *Page().talkingPanda;
    EXPECT_TRUE(panda.IsShowing());
    EXPECT_EQ(panda.txtDialog->text, "Pick a flavour first!");
    EXPECT_TRUE(IceBox().GetNode().ActiveSelf());
    EXPECT_FALSE(Toppings().GetNode().ActiveSelf());

    TapTub(0, 0);
    ToToppings();
    EXPECT_FALSE(IceBox().GetNode().ActiveSelf());

    // A syrup colours the scoop it is dropped on and is no sprinkle.
    auto& scoop = *Cone().Creams().front();
    ASSERT_TRUE(Until([&] { return !panda.IsShowing(); }));
    DropTopping("syrup_caramel", OnBottomScoop());
    EXPECT_TRUE(scoop.srSyrup->GetNode().ActiveSelf());
    EXPECT_EQ(scoop.srSyrup->sprite, Platform::Resources::LoadSprite("toppings/syrup_caramel"));
    EXPECT_EQ(Cone().ToppingCount(), 0);

    ShowKind("sprinkle");
    DropTopping("sprinkle_stars", OnBottomScoop() + Vec2{0, 0.6f});
    // Taken as the base for the next drop, because the number of pieces shed is not fixed in
    // advance beyond being at least three.
    const int placed = Cone().ToppingCount();
    EXPECT_GE(placed, 3) << "let go on the ice cream, the jar sheds a few pieces there";
    // Let go beside the ice cream, no piece stays.
    DropTopping("sprinkle_stars", OnBottomScoop() + Vec2{5, 0});
    // Leaves the missed pieces time to fall away. After that the cone's own count and the pieces
    // still visible must both equal the earlier number.
    Frames(40);
    EXPECT_EQ(Cone().ToppingCount(), placed);
    EXPECT_EQ(static_cast<int>(Staying().size()), placed);

    int gameOver = 0;
    // Only true is counted, so a false that comes through the subscription does not disturb the
    // count.
    auto sub = Gc().IsGameOver.Subscribe([&](bool over) { gameOver += over ? 1 : 0; });
    TapButton(*Page().btnNext);
    ASSERT_TRUE(Until([&] { return Gc().IsGameOver.Value(); }));
    EXPECT_EQ(gameOver, 1);
    EXPECT_FALSE(Toppings().GetNode().ActiveSelf());
    // The cone gave way to the panels while decorating and must be back at its starting x for the
    // eating.
    EXPECT_NEAR(Cone().GetNode().Position().x, Cone().InitPos().x, 0.001f);
    // Once the panda has admired it.
    EXPECT_TRUE(Until([&] { return panda.txtDialog->text == "Tap to eat it!"; }));
    EXPECT_TRUE(Page().btnRestart->GetNode().ActiveSelf());
    EXPECT_TRUE(Gc().btnHome->GetNode().ActiveSelf());

    TapWorld(Where(scoop.GetNode()));
    // One tap on the scoop leaves exactly one bite.
    EXPECT_EQ(Page().biteable->BiteObjects().size(), 1u);
}

TEST_F(DecoratePage, RestartPlaysTheSameModeAgain) {
    StartDecorating({"mango"});
    ToScoops();
    TapTub(0, 0);
    ToToppings();
    TapButton(*Page().btnNext);
    ASSERT_TRUE(Until([&] { return Gc().IsGameOver.Value(); }));
    std::string target;
    auto sub = Gc().OnChangeScene += [&](const std::string& scene) { target = scene; };
    // Still sliding in, restart does not answer: the tap was meant for something else.
    auto& restart = *Page().btnRestart;
    // Checked before the tap and again after three frames, to be sure the tap really falls within
    // the slide. Otherwise the test could pass without trying anything.
    ASSERT_TRUE(restart.IsMoving());
    Frames(3);
    ASSERT_TRUE(restart.IsMoving());
    TapAt(ScreenOf(restart.GetNode()));
    // Gives a wrongly accepted tap time to show itself as a scene change before target is
    // compared.
    Frames(30);
    EXPECT_EQ(target, "") << "a tap on restart while it slides in starts no new game";
    // TapButton waits for the slide to end, so the same button now answers.
    TapButton(restart);
    EXPECT_EQ(target, "Game");
    // The restart replaces the scene, so the controller is looked up each time and may be absent
    // for a while. The new game must not be over and must stand on page 2, as mode "decorate" does
    // at its start.
    ASSERT_TRUE(Until([&] {
        auto* gc = app->GetWorld().FindComponent<ZeliGameController>();
        return gc && !gc->IsGameOver.Value() && gc->CurPage() == 2;
    }));
}

TEST_F(DecoratePage, TheSprinkleOverTheLimitEndsDecoratingOnce) {
    StartDecorating({"mango"});
    ToScoops();
    TapTub(0, 0);
    ToToppings();
    ShowKind("sprinkle");
    int gameOver = 0;
    auto sub = Gc().IsGameOver.Subscribe([&](bool over) { gameOver += over ? 1 : 0; });
    const Vec2 above = OnBottomScoop() + Vec2{0, 1.3f};
    int shakes = 0;
    // Shakes until the limit is passed, with at most ten tries so that the loop ends even if
    // nothing lands. While it runs, eating must not have begun and the count must stay within 50.
    while (!Cone().IsToppingExceeded.Value() && shakes < 10) {
        EXPECT_FALSE(Page().IsEating());
        EXPECT_LE(Cone().ToppingCount(), 50);
        Shake("sprinkle_rainbow", above, 1.6f, 2);
        ++shakes;
    }
    // The 51st piece starts eating at once; later ones are not placed.
    EXPECT_TRUE(Page().IsEating());
    // The limit is 50 and the piece that goes over it is still placed, hence 51 and not 50.
    EXPECT_EQ(Cone().ToppingCount(), 51);
    EXPECT_GE(shakes, 2) << "one shake does not use up every sprinkle";
    ASSERT_TRUE(Until([&] { return Gc().IsGameOver.Value(); }));
    // Asks the controller for one more piece directly, past the panel that has gone, and the count
    // must not move.
    Gc().SelectTopping("sprinkle_hearts", *Cone().Creams().front()->srCream);
    EXPECT_EQ(Cone().ToppingCount(), 51);
    // Time for a second game over to turn up, if the limit could set one off again.
    Frames(40);
    EXPECT_EQ(gameOver, 1);
}

TEST_F(DecoratePage, TheLimitPassedWhileNextSendsThePanelAwayStartsEatingOnlyOnce) {
    StartDecorating({"mango"});
    ToScoops();
    TapTub(0, 0);
    ToToppings();
    ShowKind("sprinkle");
    Shake("sprinkle_rainbow", OnBottomScoop() + Vec2{0, 1.3f}, 1.6f, 1);
    // One pass must stay below the limit. The limit is then lowered to the present count, so the
    // very next piece that lands goes over it.
    ASSERT_FALSE(Cone().IsToppingExceeded.Value());
    // The pieces shed where the jar is let go go past the limit.
    Cone().maxToppingCount = Cone().ToppingCount();
    int gameOver = 0;
    auto sub = Gc().IsGameOver.Subscribe([&](bool over) { gameOver += over ? 1 : 0; });

    // One finger holds a jar out of the panel beside the ice cream while another taps Next; the jar
    // is shaken over the ice cream and let go there while the panel slides away.
    const Vec2 beside = Where(Cone().GetNode()) + Vec2{-4.5f, 1};
    // Finger 0 pulls the jar out to a place 4.5 units left of the cone and keeps holding it, so
    // nothing lands on the ice cream yet.
    DropTopping("sprinkle_stars", beside, 0, false);
    EXPECT_TRUE(app->GetWorld().FindDeep("DraggedTopping")->ActiveSelf());
    // Finger 1 presses Next, which leaves finger 0's drag going while the panel slides away.
    TapButton(*Page().btnNext, 1);
    EXPECT_TRUE(Toppings().IsSliding());
    EXPECT_FALSE(Cone().IsToppingExceeded.Value());
    // Eight even steps, a frame each: i = 1 covers an eighth of the way and i = 8 arrives over the
    // scoop. The jar is thus moved over the ice cream during the slide and not after it.
    for (int i = 1; i <= 8; ++i) {
        app->QueuePointerMove(0, Screen(Vec2::Lerp(beside, OnBottomScoop() + Vec2{0, 0.6f}, i / 8.0f)));
        Frames(1);
    }
    app->QueuePointerUp(0, Screen(OnBottomScoop() + Vec2{0, 0.6f}));
    Frames(1);
    // The first piece over the limit is kept and the rest are not, so the count is exactly one
    // above it.
    EXPECT_EQ(Cone().ToppingCount(), Cone().maxToppingCount + 1);
    EXPECT_TRUE(Cone().IsToppingExceeded.Value());
    ASSERT_TRUE(Until([&] { return Gc().IsGameOver.Value(); }));
    Frames(60);
    // Both Next and the passed limit lead to eating, and here both happen in one game. The 60
    // extra frames would show a second game over.
    EXPECT_EQ(gameOver, 1);
    EXPECT_FALSE(Toppings().GetNode().ActiveSelf());
    EXPECT_NEAR(Cone().GetNode().Position().x, Cone().InitPos().x, 0.001f);
}

TEST_F(DecoratePage, AShakeOverTheIceCreamShowersItsScoopsAlongThePathAndBesideItNothingStays) {
    StartDecorating({"mango", "vanilla"});
    ToScoops();
    TapTub(0, 0);
    TapTub(0, 1);
    ToToppings();
    ShowKind("sprinkle");
    const Vec2 cone = Where(Cone().GetNode());
    // Beside the ice cream, a shake sheds pieces that all fall away.
    Shake("sprinkle_chocolate", cone + Vec2{-4.5f, 1}, 2, 2);
    // Pieces beside the cone do not count even while they are still falling, so this holds before
    // the wait. After it the target's own list must be empty too.
    EXPECT_EQ(Cone().ToppingCount(), 0);
    Frames(40);
    EXPECT_TRUE(Staying().empty());
    EXPECT_EQ(Page().toppingTarget->ItemCount(), 0);

    // Over both scoops: two passes two units wide, the jar held a little above them.
    Shake("sprinkle_rainbow", cone + Vec2{0, 2.2f}, 2, 2);
    Frames(20);
    const auto pieces = Staying();
    EXPECT_GE(pieces.size(), 15u) << "a shower, not a piece";
    EXPECT_EQ(static_cast<int>(pieces.size()), Cone().ToppingCount());
    // The bounds start the wrong way round, so the first piece sets both and no special case is
    // needed.
    float lo = 1e9f, hi = -1e9f;
    for (auto* piece : pieces) {
        const Vec2 p = Where(piece->GetNode());
        lo = std::min(lo, p.x), hi = std::max(hi, p.x);
        ASSERT_NE(piece->Renderer()->sprite, nullptr);
        EXPECT_EQ(piece->Renderer()->sprite->name, "toppings/sprinkle_rainbow") << "a piece, never the jar";
    }
    // The jar went over a strip two units wide, and pieces covering at least 1.5 of it must have
    // been shed all along the way.
    EXPECT_GE(hi - lo, 1.5f) << "spread along the jar's path, not piled in one place";
    EXPECT_FALSE(app->GetWorld().FindDeep("DraggedTopping")->ActiveSelf()) << "the jar went back";
}

TEST_F(DecoratePage, AJarStillHeldWhenDecoratingEndsLeavesWithThePanel) {
    StartDecorating({"mango"});
    ToScoops();
    TapTub(0, 0);
    ToToppings();
    ShowKind("sprinkle");
    Cone().maxToppingCount = 5;
    // The limit is passed mid-shake and the finger stays down.
    Shake("sprinkle_hearts", OnBottomScoop() + Vec2{0, 1.3f}, 1.6f, 2, false);
    // With the limit at 5, the two passes go beyond it while the finger is still down, so
    // decorating ends without the jar being let go.
    EXPECT_TRUE(Cone().IsToppingExceeded.Value());
    ASSERT_TRUE(Until([&] { return !Toppings().GetNode().ActiveSelf(); }));
    EXPECT_FALSE(app->GetWorld().FindDeep("DraggedTopping")->ActiveSelf());
    // The release comes after the panel has gone. It must neither bring the jar back nor place
    // more pieces, which leaves 5 + 1 = 6.
    app->QueuePointerUp(0, Screen(OnBottomScoop()));
    Frames(2);
    EXPECT_FALSE(app->GetWorld().FindDeep("DraggedTopping")->ActiveSelf());
    EXPECT_EQ(Cone().ToppingCount(), 6);
}

TEST_F(DecoratePage, ASyrupRunsDownOverTheScoopItIsLetGoOn) {
    StartDecorating({"mango", "vanilla", "chocolate"});
    ToScoops();
    for (int i = 0; i < 3; ++i) TapTub(0, i);
    ToToppings();
    // Read from the bottom up, so index 1 is the middle scoop of the three.
    const auto& creams = Cone().Creams();
    // On the middle scoop's band, which the scoop above leaves showing.
    DropTopping("syrup_strawberry", Where(creams[1]->GetNode()));
    auto& syrup = *creams[1]->srSyrup;
    EXPECT_TRUE(syrup.GetNode().ActiveSelf());
    EXPECT_FALSE(creams[0]->srSyrup->GetNode().ActiveSelf());
    EXPECT_FALSE(creams[2]->srSyrup->GetNode().ActiveSelf());
    // The syrup's height grows from a small part to its full size. The checks catch it early,
    // under way after four more frames and at exactly 1 once it has finished.
    EXPECT_LT(syrup.GetNode().LocalScale().y, 0.5f) << "it starts at the scoop's top";
    Frames(4);
    const float part = syrup.GetNode().LocalScale().y;
    EXPECT_GT(part, 0.3f);
    EXPECT_LT(part, 1.0f) << "and runs down";
    Frames(30);
    EXPECT_FLOAT_EQ(syrup.GetNode().LocalScale().y, 1.0f);
    EXPECT_FALSE(creams[1]->IsSyrupRunning());
}

TEST_F(DecoratePage, AFirstGameThatFoundNothingCanStillBeFinishedAndRecordsNoFlavour) {
    Scenes::SetLaunchOptions({.mode = "make"});
    ASSERT_TRUE(app->Scenes().LoadSceneNow("Game"));
    Frames(1);
    Gc().NextPage();
    Gc().NextPage();
    // NextPage starts a transition, and the buttons on the new page are looked at only once it is
    // over.
    ASSERT_TRUE(Until([&] { return !Gc().IsTransitioning(); }));
    ASSERT_EQ(Gc().CurPage(), 2);
    // Home and the recipe book are hidden in mode "make", which is why Home has to slide back in
    // at the end of the game.
    EXPECT_FALSE(Gc().btnHome->GetNode().ActiveSelf());
    EXPECT_FALSE(Gc().btnRecipeBook->GetNode().ActiveSelf());

    ToScoops();
    TapTub(0, 1);  // a placeholder
    EXPECT_EQ(Cone().StackedCreamCount(), 0);
    TapTub(0, 0);
    EXPECT_EQ(Cone().StackedCreamCount(), 1);
    EXPECT_EQ(Cone().Creams().front()->srCream->sprite, Platform::Resources::LoadSprite("scoops/vanilla"));
    ToToppings();
    TapButton(*Page().btnNext);
    ASSERT_TRUE(Until([&] { return Gc().IsGameOver.Value(); }));
    // Home comes back down into its corner from above the top edge, as it left.
    auto& home = *Gc().btnHome;
    EXPECT_TRUE(home.GetNode().ActiveSelf());
    EXPECT_TRUE(home.IsMoving()) << "home slides back in, it does not pop up";
    const float startY = home.GetNode().Rect()->AnchoredPosition().y;
    // Read as soon as the game is over, while the slide has hardly begun. A height above 100 lies
    // over the top edge and the resting -86 lies below it, so the button comes down.
    EXPECT_GT(startY, 100);
    ASSERT_TRUE(Until([&] { return !home.IsMoving(); }));
    EXPECT_FLOAT_EQ(home.GetNode().Rect()->AnchoredPosition().y, -86);
    // Vanilla was offered only so that the game can go on. Using it must leave no trace as a
    // discovery, neither in the count nor in the saved file.
    EXPECT_EQ(Recipes().CountUnlockedRecipes(), 0);
    EXPECT_EQ(ReadFile(data.Path() / "tikoRecipes.json").find("vanilla"), std::string::npos);
}

// A mix of flavours that is no recipe: the controller chooses, the freezer matches, the cover changes
// pages, as the two pages before would.
class OwnCream : public DecoratePage {
  protected:
    // Takes the flavours in the order they are chosen, first as the base and second as the swirl.
    // The engine is started only if none is running, so that discoveries a test has made
    // beforehand stay.
    void MixAndFreeze(const std::vector<std::string>& flavours) {
        // As the menu's make entry does, once the app is running.
        if (!Velto::VEngine::Instance()) StartGame("make", 1);
        ASSERT_FALSE(HasFatalFailure());
        // The mode has to be set before the load, so that the new scene starts in it.
        Velto::VEngine::Instance()->GetSystem<Tiko::IceCream::ZeliSystem>()->SelectedMode = "make";
        Load("Game", 1);
        // The number of flavours is announced first, then each is chosen, and only then are they
        // combined. Combining has to come before the page changes, because the ice box offers the
        // result.
        Gc().CurSelectedCreamIngred.Next(static_cast<int>(flavours.size()));
        for (const auto& id : flavours) Gc().SelectCreamIngred(id, nullptr);
        Gc().TryCombineIngredsIntoRecipe();
        Gc().NextPage();
        Gc().NextPage();
        ASSERT_TRUE(Until([&] { return !Gc().IsTransitioning(); }));
        ASSERT_EQ(Gc().CurPage(), 2);
    }
};

TEST_F(OwnCream, AMixThatIsNoRecipeComesFirstInTheIceBoxAndGoesOnTheConeWithBothFlavours) {
    StartDecorating({"mango", "cherry"});
    // Kept as text so that the saved file can be compared in full at the end: a player's own mix
    // must not change the progress at all.
    const std::string progress = ReadFile(data.Path() / "tikoRecipes.json");
    MixAndFreeze({"watermelon", "coconut"});
    // An empty status means the mix matched no recipe, which is what the rest of the test rests
    // on.
    EXPECT_FALSE(Gc().NewUnlockedRecipeStatus.Value().has_value());
    ToScoops();

    auto& own = Tub(0, 0);
    EXPECT_TRUE(own.IsOwn());
    EXPECT_EQ(own.GetNode().Name(), "OwnCream");
    EXPECT_TRUE(own.srOwn->GetNode().ActiveSelf());
    EXPECT_EQ(own.boundRenderer->sprite->name, "icebox/watermelon");
    ASSERT_TRUE(own.srSwirl->GetNode().ActiveSelf());
    EXPECT_EQ(own.srSwirl->sprite->name, "icebox_swirl/coconut");
    // The discoveries follow, newest first, as they were; none of them is highlighted.
    EXPECT_EQ(Ids(*IceBox().Pages().at(0)),
              (std::vector<std::string>{"watermelon+coconut", "cherry", "mango", "?", "?"}));
    // The highlight and the swirl belong to the first tub alone. The second is an ordinary
    // discovery and must show neither.
    EXPECT_FALSE(Tub(0, 1).IsOwn());
    EXPECT_FALSE(Tub(0, 1).srOwn->GetNode().ActiveSelf());
    EXPECT_FALSE(Tub(0, 1).srSwirl->GetNode().ActiveSelf());

    TapTub(0, 0);
    ASSERT_EQ(Cone().StackedCreamCount(), 1);
    auto& scoop = *Cone().Creams().front();
    EXPECT_EQ(scoop.srCream->sprite->name, "scoops/watermelon");
    ASSERT_TRUE(scoop.srSwirl->GetNode().ActiveInHierarchy());
    EXPECT_EQ(scoop.srSwirl->sprite->name, "scoops_swirl/coconut");
    // Over the scoop, under its syrup.
    EXPECT_EQ(scoop.srSwirl->sortingOrder, scoop.srCream->sortingOrder);
    EXPECT_LT(scoop.srSwirl->sortingOrder, scoop.srSyrup->sortingOrder);

    // A discovered flavour on top is a scoop of one picture.
    TapTub(0, 1);
    // The second scoop is made after one with a swirl, so this also shows that the swirl is not
    // carried over.
    auto& second = *Cone().Creams().at(1);
    EXPECT_EQ(second.srCream->sprite->name, "scoops/cherry");
    EXPECT_FALSE(second.srSwirl->GetNode().ActiveSelf());

    ToToppings();
    TapButton(*Page().btnNext);
    ASSERT_TRUE(Until([&] { return Gc().IsGameOver.Value(); }));
    EXPECT_EQ(ReadFile(data.Path() / "tikoRecipes.json"), progress);
    EXPECT_EQ(Recipes().CountUnlockedRecipes(), 2);
}

TEST_F(OwnCream, AMixThatIsARecipeIsOfferedAsThatRecipe) {
    MixAndFreeze({"strawberry", "vanilla"});
    ToScoops();
    // The mix is still marked as the player's own, but it matches a recipe, so it has one picture
    // for the whole flavour and no swirl.
    EXPECT_TRUE(Tub(0, 0).IsOwn());
    EXPECT_EQ(Tub(0, 0).boundRenderer->sprite->name, "icebox/strawberry_vanilla");
    EXPECT_FALSE(Tub(0, 0).srSwirl->GetNode().ActiveSelf());
}

TEST_F(OwnCream, DecoratingFromTheMenuOffersOnlyTheDiscoveries) {
    StartDecorating({"mango"});
    ToScoops();
    EXPECT_EQ(Ids(*IceBox().Pages().at(0)), (std::vector<std::string>{"mango", "?", "?", "?", "?"}));
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Tub(0, i).IsOwn()) << i;
    EXPECT_EQ(app->GetWorld().FindDeep("OwnCream"), nullptr);
}

// Ta-da when the ice cream is done, then "all gone!" at the last bite.
class Celebration : public DecoratePage, public ::testing::WithParamInterface<const char*> {
  protected:
    // Brings a one-scoop ice cream to game over. It does not ask for the test's parameter, because
    // GetParam has a value only in a TEST_P and this fixture serves a TEST_F as well.
    void ToEating() {
        StartDecorating({"mango"});
        ToScoops();
        TapTub(0, 0);
        ToToppings();
        TapButton(*Page().btnNext);
        ASSERT_TRUE(Until([&] { return Gc().IsGameOver.Value(); }));
    }
    /// Bites in rows over everything of the ice cream that shows, from the top, until told to stop.
    void EatUntil(const std::function<bool()>& enough) {
        // One round may leave remains, so up to three are made. The limit also ends the loop when
        // enough never comes true, and the caller has to check the outcome itself.
        for (int pass = 0; pass < 3 && !enough(); ++pass)
            for (const auto* sr : Page().biteable->srBounds) {
                // Hidden parts and parts without a picture are skipped, as there is nothing there
                // to bite.
                if (!sr->GetNode().ActiveInHierarchy() || !sr->sprite) continue;
                const auto b = sr->WorldBounds();
                // Bites lie on a grid of half a unit within the bounds read before the first bite.
                // A part 2 wide and 1 high gets two rows of four, so eight bites, unless enough
                // turns true earlier.
                for (float y = b.Max().y; y > b.Min().y && !enough(); y -= 0.5f)
                    for (float x = b.Min().x; x < b.Max().x && !enough(); x += 0.5f) {
                        TapWorld({x, y});
                        Frames(2);
                    }
            }
    }
    int Playing(const std::string& name) const {
        const auto voices = sound->Voices();
        // Counts the voices in use whose clip contains the name. A voice with id 0 is left out, so
        // an old clip name on it is not taken for a sound that is playing.
        return static_cast<int>(std::count_if(voices.begin(), voices.end(), [&](const auto& v) {
            return v.id != 0 && v.clip.find(name) != std::string::npos;
        }));
    }
};

TEST_F(Celebration, ThePandaTastesTheFinishedIceCreamThenInvitesToEat) {
    StartDecorating({"mango"});
    ToScoops();
    TapTub(0, 0);
    ToToppings();
    TapButton(*Page().btnNext);
    auto& panda = *Page().talkingPanda;
    // The praise is checked right after the tap, before the text changes to the invitation to eat.
    EXPECT_EQ(panda.txtDialog->text, "Ta-da! Mmm, yummy!");
    EXPECT_EQ(panda.Pose(), "taste");
    EXPECT_EQ(panda.panda->image->sprite->name, "panda/taste");
    EXPECT_EQ(Playing("cheer"), 1);
    ASSERT_TRUE(Until([&] { return panda.txtDialog->text == "Tap to eat it!"; }));
    EXPECT_TRUE(Gc().IsGameOver.Value());
    EXPECT_EQ(panda.panda->image->sprite->name, "panda/point");
}

TEST_P(Celebration, TheLastBiteCelebratesOnceAndTheWayOnStillWorks) {
    ToEating();
    auto& party = *Page().celebration;
    auto& food = *Page().biteable;
    // The loop stops at the bite that finishes the ice cream, so the checks below see the
    // celebration at its start.
    EatUntil([&] { return food.IsEaten.Value(); });
    ASSERT_TRUE(food.IsEaten.Value()) << "eaten " << food.EatenShare();
    EXPECT_EQ(party.Count(), 1);
    EXPECT_TRUE(party.banner->ActiveSelf());
    EXPECT_EQ(party.txtBanner->text, "All gone!");
    EXPECT_EQ(Page().talkingPanda->Pose(), "cheer");
    EXPECT_EQ(Page().talkingPanda->txtDialog->text, "Well done!");
    EXPECT_EQ(Playing("fanfare"), 1);
    // The cheer is looked for half a second's worth of frames or so after the fanfare, and must be
    // heard once and not once per bite.
    Frames(30);
    EXPECT_EQ(Playing("cheer"), 1);

    // More bites change nothing.
    const auto bites = food.BiteObjects().size();
    // Goes on until more than three further bites are recorded or the rounds run out. Neither may
    // start a second celebration.
    EatUntil([&] { return food.BiteObjects().size() > bites + 3; });
    EXPECT_EQ(party.Count(), 1);
    Frames(40);
    EXPECT_TRUE(party.IsPulsing());

    std::string target;
    auto sub = Gc().OnChangeScene += [&](const std::string& scene) { target = scene; };
    // Both ways out are tried while the party is still on, one per run: restart leads to "Game"
    // and home to "Menu".
    const bool restart = std::string(GetParam()) == "restart";
    TapButton(restart ? *Page().btnRestart : *Gc().btnHome);
    EXPECT_EQ(target, restart ? "Game" : "Menu");
}

INSTANTIATE_TEST_SUITE_P(Buttons, Celebration, ::testing::Values("restart", "home"));

// Under the top scoop, the bottom one shows only a narrow band over the cone. A few bites there leave
// holes, but the scoop still sits in the cone holding the other: neither falls. Bitten through from
// side to side, it goes, and the top one drops with it; the cone stays.
TEST_F(DecoratePage, BitesOnTheBottomScoopsBandKeepBothScoopsOnTheConeUntilItIsBittenThrough) {
    // Chocolate was found last, so it is in the first tub and becomes the bottom scoop, with mango
    // on top.
    StartDecorating({"mango", "chocolate"});
    ToScoops();
    TapTub(0, 0);
    TapTub(0, 1);
    ToToppings();
    TapButton(*Page().btnNext);
    auto& food = *Page().biteable;
    // Tapping too early would leave no bites, so the test waits until the food can be bitten.
    ASSERT_TRUE(Until([&] { return food.IsEnabled.Value(); }));
    Node& bottom = Cone().Creams()[0]->GetNode();
    Node& top = Cone().Creams()[1]->GetNode();
    // Copied as plain positions before any bite. The taps keep aiming at the same band even after
    // the scoop has gone, and rests is what the top scoop's height is compared with.
    const Vec2 band = Where(bottom), rests = Where(top);
    ASSERT_TRUE(top.ActiveInHierarchy());
    // The third slot has an entry in Creams() too. It must be inactive, so that the second scoop
    // really is the top one.
    ASSERT_FALSE(Cone().Creams()[2]->GetNode().ActiveInHierarchy());

    // One bite in the middle and one near each side leave material between the holes, so the scoop
    // is not cut through.
    for (const float x : {0.0f, -1.1f, 1.1f}) {
        TapWorld(band + Vec2{x, 0});
        Frames(40);
    }
    ASSERT_EQ(food.BiteObjects().size(), 3u);
    // A scoop that had lost its hold would have dropped within these frames, so an unchanged
    // height afterwards means that it is still carried.
    Frames(60);
    EXPECT_TRUE(bottom.ActiveInHierarchy()) << "three bites in its band took the bottom scoop";
    EXPECT_TRUE(top.ActiveInHierarchy()) << "the top scoop fell off a bottom one still in the cone";
    EXPECT_NEAR(Where(top).y, rests.y, 0.01f);
    EXPECT_FALSE(food.IsEaten.Value());

    // Sweeps the band from left to right in steps of 0.3 with two bites per column, close enough
    // together to leave no bridge. It stops at the first column where the top scoop has already
    // gone.
    for (float x = -1.5f; x <= 1.5f && top.ActiveInHierarchy(); x += 0.3f)
        for (const float y : {-0.35f, 0.35f}) {
            TapWorld(band + Vec2{x, y});
            Frames(2);
        }
    // The fall takes time after the last bite, hence the wait. Only then are the bottom scoop,
    // which must be gone, and the cone, which must remain, looked at.
    EXPECT_TRUE(Until([&] { return !top.ActiveInHierarchy(); })) << "bitten through, it holds nothing";
    EXPECT_FALSE(bottom.ActiveInHierarchy());
    EXPECT_TRUE(Cone().srCone->GetNode().ActiveInHierarchy());
}

}  // namespace
