/*
 * Plays the Kitchen scene with a simulated finger, one test for each page's tools and a second one
 * for frying. The fixture loads the scene anew for each test; the chop test starts on the page
 * already shown, the others jump to theirs with ToPage. From there a test drags or taps the tools,
 * steps frames so that the scene can react, and reads the state from the components themselves.
 * Where the length of a motion is not fixed, it waits on a condition with Until before the next
 * touch, because a touch aimed at something still moving could miss.
 */
#include "scenes/KitchenScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "core/VEngine.h"
#include "food/TikoFoodGameButton.h"
#include "food/TikoFoodGameChopContainer.h"
#include "food/TikoFoodGameChoppable.h"
#include "food/TikoFoodGameController.h"
#include "food/TikoFoodGameDough.h"
#include "food/TikoFoodGameFryingIngredBase.h"
#include "food/TikoFoodGameFryingPan.h"
#include "food/TikoFoodGameGratterPiece.h"
#include "food/TikoFoodGameGratterTarget.h"
#include "food/TikoFoodGameKnife.h"
#include "food/TikoFoodGamePageBase.h"
#include "food/TikoFoodGameRollingPin.h"
#include "food/TikoFoodGameStove.h"
#include "food/TikoFoodSystem.h"
#include "platform/App.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIRect.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneRig.h"

namespace {

using Platform::Node;
using Platform::Vec2;
using namespace Tiko::Food;

/// The real "Kitchen" scene with the baked assets on the 1136 x 640 screen, touched with one finger.
class KitchenScene : public SceneTest::SceneRig {
  protected:
    KitchenScene() {
        EXPECT_TRUE(app->Scenes().LoadSceneNow("Kitchen"));
        Frames(2);
    }
    TikoFoodGameController& Gc() const { return *Find<TikoFoodGameController>(); }
    template <class T>
    T& Tool() const {
        return *Find<T>(true);
    }
    // Page("chop") looks up "Pages/Page_chop". The result is dereferenced at once, so the id must
    // be that of a page in the scene.
    Node& Page(const std::string& id) const { return *app->GetWorld().Find("Pages/Page_" + id); }
    TikoFoodGameButton& Next() const {
        return *app->GetWorld().Find("Hud/BtnNext")->GetComponent<TikoFoodGameButton>();
    }
    /// Waits for the page to be shown; the tools' entrances run meanwhile.
    void ToPage(const std::string& id) {
        // The index is looked up by id, so tests need not know the order of the pages. An id that
        // matches nothing leaves the current page up, and the frames still run.
        for (int i = 0; i < static_cast<int>(Gc().Pages().size()); ++i)
            if (Gc().Pages()[static_cast<std::size_t>(i)]->id == id) Gc().ToPage(i);
        Frames(40);
    }

    Vec2 At(const Node& n) const { return n.Position().XY(); }
    /// A finger drag from one world point to another, a move each frame, then let go.
    void Drag(Vec2 from, Vec2 to, int frames = 6) { Slide(from, to, frames); }
    // The button must be both shown and at rest, so that the tap lands where it stays. A failed
    // ASSERT leaves only this helper: the calling test goes on and fails at its own checks.
    void TapNext() {
        ASSERT_TRUE(Until([&] { return Next().GetNode().ActiveSelf() && !Next().IsMoving(); }));
        Tap(Next().GetNode());
    }
};

}  // namespace

TEST_F(KitchenScene, TheKnifeWaitsForTheFirstFoodAndCutsEverySliceOfBothFoodsThenNextLeadsOn) {
    ASSERT_EQ(Gc().Pages().size(), 4u);
    EXPECT_EQ(Gc().Pages()[0]->id, "chop");
    EXPECT_TRUE(Page("chop").ActiveSelf());
    EXPECT_EQ(*Velto::VEngine::Instance()->GetSystem<TikoFoodSystem>()->SelectedFood, "picnic");
    auto& board = Tool<TikoFoodGameChopContainer>();
    auto& knife = Tool<TikoFoodGameKnife>();
    ASSERT_EQ(board.Choppables().size(), 2u);
    EXPECT_EQ(board.CurChopIdx(), 0) << "the page brings the first food at once";

    for (TikoFoodGameChoppable* food : board.Choppables()) {
        // Relies on Choppables() listing the foods in the order the board brings them; waiting for
        // a later food first would never succeed.
        ASSERT_TRUE(Until([&] { return food->IsReady.Value() && !knife.Disabled(); }));
        for (std::size_t cut = 0; cut < food->parts.size(); ++cut) {
            // Both ends are raised by the same 2 units, so the finger's path equals the way from
            // knife to food. With the knife at (4, 0) and the food at (0, 0) it runs from (4, 2)
            // to (0, 2).
            Drag(At(knife.GetNode()) + Vec2{0, 2}, At(food->GetNode()) + Vec2{0, 2});
            // After the last cut the knife may stay disabled, as it must once the whole board is
            // done, so the food being done has to end the wait as well.
            ASSERT_TRUE(Until([&] { return !knife.Disabled() || food->IsDone.Value(); }));
        }
        EXPECT_TRUE(food->IsDone.Value());
        EXPECT_LT(food->CurFill(), 0.6f) << "what is left of it is its end";
    }
    ASSERT_TRUE(Until([&] { return board.IsDone.Value(); }));
    EXPECT_TRUE(knife.Disabled());
    TapNext();
    EXPECT_EQ(Gc().CurPage(), 1);
    EXPECT_TRUE(Page("grate").ActiveSelf());
    EXPECT_FALSE(Page("chop").ActiveSelf());
}

TEST_F(KitchenScene, TheDishIsFullAtFiveHeapsAndTheGraterStops) {
    ToPage("grate");
    auto& dish = Tool<TikoFoodGameGratterTarget>();
    Node& grater = *app->GetWorld().Find("Pages/Page_grate/Grater");
    const Vec2 start = At(grater);
    // The grater stands on the dish: rubbed to and fro across it, within its rim.
    app->QueuePointerDown(0, Screen(start));
    Frames(1);
    // The finger moves 0.15 units a frame and turns before it would pass 2.5 on either side. From
    // x = 0, sixteen moves reach -2.4; the next would give -2.55, so the step flips and x goes
    // back to -2.25. The start must lie within these limits, or the step could flip on each frame.
    float x = start.x;
    float step = -0.15f;
    for (int i = 0; i < 120 && !dish.IsDone.Value(); ++i) {
        // Read only while the dish is not done, so a fifth heap that failed to finish the dish
        // would be caught on the next pass.
        EXPECT_LT(dish.Pieces().size(), 5u);
        if (x + step < -2.5f || x + step > 2.5f) step = -step;
        x += step;
        app->QueuePointerMove(0, Screen({x, start.y}));
        Frames(1);
    }
    app->QueuePointerUp(0, Screen(At(grater)));
    Frames(1);
    EXPECT_TRUE(dish.IsDone.Value());
    EXPECT_EQ(dish.Pieces().size(), 5u);
    // Only the origin of each heap has to lie within the dish's bounds; its picture may reach over
    // the rim.
    const Platform::Bounds plate = dish.GetComponent<Platform::SpriteRenderer>()->WorldBounds();
    for (auto* piece : dish.Pieces())
        EXPECT_TRUE(plate.Contains(piece->GetNode().Position()))
            << "on the dish: " << piece->GetNode().Position().x << ", " << piece->GetNode().Position().y;
    ASSERT_TRUE(Until([&] { return Next().GetNode().ActiveSelf(); }));
    // The grater must be back before the next drag, which starts at this spot and would otherwise
    // miss it and prove nothing.
    ASSERT_TRUE(Until([&] { return Vec2::Distance(At(grater), start) < 0.01f; })) << "the grater goes back";
    Drag(start, start + Vec2{-3, -3});
    EXPECT_TRUE(Vec2::Distance(At(grater), start) < 0.01f) << "a full dish takes no more";
    EXPECT_EQ(dish.Pieces().size(), 5u);
}

TEST_F(KitchenScene, ThePinIsDoneWhenTheDoughIsFlatAndThePeelCarriesTheDoughOff) {
    ToPage("dough");
    auto& pin = Tool<TikoFoodGameRollingPin>();
    auto& dough = Tool<TikoFoodGameDough>();
    const float x = At(pin.GetNode()).x;
    app->QueuePointerDown(0, Screen(At(pin.GetNode())));
    Frames(1);
    for (int i = 0; i < 400 && !dough.IsDone.Value(); ++i) {
        // The finger jumps between y = -6 and y = 3, beyond both ends of the pin's travel, and
        // stays 3 units to the side. The pin must therefore hold its own x and stop at -2.3 and 2
        // instead of following the finger.
        app->QueuePointerMove(0, Screen({x + 3, (i % 2) ? 3.0f : -6.0f}));
        Frames(1);
        if (dough.IsDone.Value()) break;  // the pin rolls away then
        ASSERT_TRUE(std::abs(At(pin.GetNode()).x - x) < 1e-4f);
        ASSERT_LE(At(pin.GetNode()).y, 2.0f + 1e-4f);
        ASSERT_GE(At(pin.GetNode()).y, -2.3f - 1e-4f);
    }
    app->QueuePointerUp(0, Screen({x, 0}));
    Frames(1);
    ASSERT_TRUE(dough.IsDone.Value());
    EXPECT_EQ(dough.CurSprite(), 3);
    EXPECT_TRUE(pin.IsDone.Value()) << "the page ends the rolling with the dough";
    ASSERT_TRUE(Until([&] { return Next().GetNode().ActiveSelf(); }));
    // Being a child of the Peel node is what makes the dough move along with it. The parent is
    // read only once Next is up.
    EXPECT_EQ(dough.GetNode().Parent()->Name(), "Peel");
}

TEST_F(KitchenScene, FryingIsDoneOnceEverythingIsInTheHotPanAndNextStartsTheKitchenOver) {
    ToPage("fry");
    auto& pan = Tool<TikoFoodGameFryingPan>();
    auto& stove = Tool<TikoFoodGameStove>();
    ASSERT_EQ(pan.Ingreds().size(), 3u);
    EXPECT_TRUE(Vec2::Distance(At(*pan.RawIngredGroup()), {0, 0}) < 1e-3f) << "the tray has slid in";
    for (TikoFoodGameFryingIngredBase* i : pan.Ingreds()) {
        // The position is read just before each drag, so the finger starts where the ingredient
        // lies now.
        const Vec2 at = At(i->GetNode());
        Drag(at, at + Vec2{-1, 1.5f});
    }
    ASSERT_TRUE(Until([&] { return pan.AllIngredsInPan(); }));
    // Next gets time to appear by mistake; checked at once, its absence would say little.
    Frames(40);
    EXPECT_FALSE(Next().GetNode().ActiveSelf()) << "the stove is still cold";
    TapWorld(At(stove.srSwitch->GetNode()));
    EXPECT_TRUE(stove.IsOn.Value());
    ASSERT_TRUE(Until([&] { return stove.IsHeated.Value(); }));
    TapNext();
    // Gc() and Page() look their objects up again on each poll, so the wait holds even when the
    // scene is built anew. The pan and stove references date from before and must not be used
    // after this tap.
    ASSERT_TRUE(Until([&] { return Gc().CurPage() == 0 && Page("chop").ActiveSelf(); }, 200));
    EXPECT_EQ(app->Scenes().ActiveScene().name, "Kitchen");
}

TEST_F(KitchenScene, EachIngredientIsHeldByItsPictureAndTheSolidsLieSideBySideOnTheOil) {
    ToPage("fry");
    auto& pan = Tool<TikoFoodGameFryingPan>();
    for (TikoFoodGameFryingIngredBase* i : pan.Ingreds()) {
        // The grip is tested on the centre of the picture, which need not be the node's own
        // position.
        const auto* picture = i->GetComponent<Platform::SpriteRenderer>();
        // A finger takes the picture by its middle and the picture stays under it.
        const Vec2 from = picture->WorldBounds().center.XY();
        const Vec2 to = from + Vec2{-1, 1.5f};
        app->QueuePointerDown(0, Screen(from));
        Frames(1);
        for (int f = 1; f <= 6; ++f) {
            // Six equal steps: from (2, -1) to (1, 0.5) the third one is at (1.5, -0.25), and the
            // sixth is the end itself.
            const Vec2 finger = Vec2::Lerp(from, to, static_cast<float>(f) / 6);
            app->QueuePointerMove(0, Screen(finger));
            Frames(1);
            EXPECT_LT(Vec2::Distance(picture->WorldBounds().center.XY(), finger), 0.05f)
                << i->GetNode().Name();
        }
        app->QueuePointerUp(0, Screen(to));
        Frames(1);
        // Either state counts as taken, since an ingredient that is still pouring need not be in
        // the pan yet.
        EXPECT_TRUE(i->IsPouring.Value() || i->IsInPan.Value()) << i->GetNode().Name() << " was not taken";
    }
    ASSERT_TRUE(Until([&] { return pan.AllIngredsInPan(); }));
    Frames(60);
    auto picture = [&](const std::string& name) {
        for (TikoFoodGameFryingIngredBase* i : pan.Ingreds())
            if (i->GetNode().Name() == name)
                return i->GetComponent<Platform::SpriteRenderer>()->WorldBounds();
        // ADD_FAILURE records the failure without returning, so it can be used in a lambda with a
        // result, where ASSERT_ macros do not compile. The empty bounds only let the test run on.
        ADD_FAILURE() << "no " << name << " on the tray";
        return Platform::Bounds{};
    };
    const Platform::Bounds oil = picture("Oil"), a = picture("Sausage"), b = picture("Mushroom");
    // The pictures keep a little clear space round the drawing, so a sliver of overlap is fine.
    const float overlap = std::min(a.Max().x, b.Max().x) - std::max(a.Min().x, b.Min().x);
    // Overlap is the smaller right edge less the larger left edge, and negative when there is a
    // gap. Pictures from 0 to 2 and from 1.9 to 3.9 overlap by 0.1, below the limit of 0.15 * 2 =
    // 0.3.
    EXPECT_LT(overlap, 0.15f * std::min(a.Size().x, b.Size().x)) << "on the same spot";
    for (const Platform::Bounds& solid : {a, b}) {
        EXPECT_GT(solid.center.x, oil.Min().x) << "on the oil in the pan";
        EXPECT_LT(solid.center.x, oil.Max().x) << "on the oil in the pan";
    }
}
