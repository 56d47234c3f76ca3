/*
 * Plays the mixing page of the ice-cream game stage by stage and checks what the player would see.
 * The fixture turns gestures into queued pointer events, and frames must run before their effect
 * can be read. Its stage helpers build on one another in a set order: pour, stir, choose a
 * flavour, tap Next, mix the layer, then meet the question. The waits in them let moving things
 * come to rest, so that a tap lands where it is aimed. Tests drive Circle themselves where they
 * must see frames that a helper would run through.
 */
#include "scenes/MixingPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/VEngine.h"
#include "food/TikoFoodGameBowl.h"
#include "food/TikoFoodGameBowlMixBase.h"
#include "food/TikoFoodGameButton.h"
#include "food/TikoFoodGamePourableBase.h"
#include "food/TikoFoodGamePourableScheduler.h"
#include "food/TikoFoodGameScrollDots.h"
#include "food/TikoFoodGameScrollItemGroup.h"
#include "food/TikoFoodGameScrollSnap.h"
#include "food/TikoFoodGameStirrerBase.h"
#include "food/recipes/TikoFoodRecipeSystem.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliGameCreamIngredMixable.h"
#include "icecream/ZeliGameCreamIngredScrollItem.h"
#include "icecream/ZeliGamePageMixing.h"
#include "icecream/ZeliGameTalkingPanda.h"
#include "icecream/ZeliPanda.h"
#include "platform/App.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneRig.h"
#include "ui/TikoHudTutorFinger.h"
#include "ui/TikoUIPopConfirm.h"

namespace {

using Platform::Node;
using Platform::Vec2;
using Tiko::IceCream::ZeliGameController;
using Tiko::IceCream::ZeliGameCreamIngredScrollItem;

/// The real "Game" scene with the baked assets, played with a finger: containers dragged to the bowl,
/// the spoon stirred round, flavours tapped on the strip, Next and the question's answers tapped on
/// the HUD, the mixer dragged round the bowl.
class MixingPage : public SceneTest::IceCreamRig {
  protected:
    void Start(const std::string& mode = "make") { StartGame(mode, 1); }

    Tiko::IceCream::ZeliGamePageMixing& Page() const {
        return *app->GetWorld().FindComponent<Tiko::IceCream::ZeliGamePageMixing>(true);
    }
    Tiko::IceCream::ZeliGameCreamIngredMixable& Cream() const { return *Page().mixedCream; }
    Tiko::Food::TikoFoodGameScrollSnap& Strip() const { return *Page().selectIngredScroll; }
    // Flattens the strip's groups page by page. A failed dynamic_cast stays in the list as null,
    // so the catalogue test can notice an item of the wrong type; Item() skips such entries.
    std::vector<ZeliGameCreamIngredScrollItem*> Items() const {
        std::vector<ZeliGameCreamIngredScrollItem*> out;
        for (auto* group : Strip().Groups())
            for (auto* item : group->Items())
                out.push_back(dynamic_cast<ZeliGameCreamIngredScrollItem*>(item));
        return out;
    }
    ZeliGameCreamIngredScrollItem& Item(const std::string& id) const {
        for (auto* item : Items())
            if (item && item->id == id) return *item;
        // ADD_FAILURE marks the test as failed but lets it run on, and a reference has to be
        // returned, so the first item stands in for the unknown id.
        ADD_FAILURE() << "no item " << id;
        return *Items().front();
    }
    // --- the finger
    void TapHud(const std::string& name) { TapAt(ScreenOf(Named(name))); }
    void TapFlavour(const std::string& id) { TapAt(Screen(Item(id).GetNode().Position().XY())); }
    void Drag(Vec2 from, Vec2 to, int frames = 8) { Slide(from, to, frames); }
    /// A finger going round centre for `frames` frames (several moves a frame for a fast mouse), then,
    /// unless keepDown, lifting.
    void Circle(Vec2 centre, int frames, int pointer = 0, int movesPerFrame = 1, bool keepDown = false) {
        app->QueuePointerDown(pointer, Screen(centre + Vec2{1.5f, 0}));
        Frames(1);
        for (int f = 0; f < frames; ++f) {
            for (int m = 0; m < movesPerFrame; ++m) {
                // The angle grows by 0.35 radians a frame however many moves share it: frame 10
                // starts at 3.5 with one move or with four. 110 frames make about six turns, 70
                // nearly four.
                const float a = static_cast<float>(f * movesPerFrame + m) * 0.35f / movesPerFrame;
                app->QueuePointerMove(pointer, Screen(centre + Vec2{1.5f * std::cos(a), 1.0f * std::sin(a)}));
            }
            Frames(1);
        }
        // With keepDown the pointer stays pressed after the call, so state can be read in
        // mid-gesture; the caller then queues the lift.
        if (!keepDown) {
            app->QueuePointerUp(pointer, Screen(centre));
            Frames(1);
        }
    }

    Vec2 BowlPos() const { return Page().bowl->GetNode().Position().XY(); }

    // --- the page's stages, played as a child would
    void PourEverything() {
        // Containers come one at a time: each turn waits for the current one to stand still, drags
        // it above the bowl and waits until it is done. A failed ASSERT_ leaves only this helper,
        // not the test that called it.
        auto& scheduler = *Page().pourableGroup;
        for (std::size_t i = 0; i < scheduler.Pourables().size(); ++i) {
            ASSERT_TRUE(Until([&] { return scheduler.Current() && !scheduler.Current()->IsMoving(); }));
            auto& container = *scheduler.Current();
            Drag(container.GetNode().Position().XY(), BowlPos() + Vec2{1, 2});
            ASSERT_TRUE(Until([&] { return container.IsDone.Value(); }));
        }
        ASSERT_TRUE(Until([&] { return scheduler.IsDone.Value(); }));
    }
    void StirTheBase() {
        // The instruction showing is the sign that the spoon can be stirred. The 110 frames must
        // finish the stirring by themselves, as the check after them does not wait.
        ASSERT_TRUE(Until([&] { return Page().srSpinInstruction->GetNode().ActiveSelf(); }));
        Circle(Page().stirrerReadyPos->Position().XY(), 110);
        ASSERT_TRUE(Page().stirrer->IsDone.Value());
        ASSERT_TRUE(Until([&] { return Strip().GetNode().ActiveSelf() && !Strip().IsMoving(); }));
    }
    void TapNext() {
        // The button must be at rest before its position is read. After the tap, the mixer's
        // flight and the strip's leaving must both end, or a following MixTheLayer would start too
        // early.
        ASSERT_TRUE(
            Until([&] { return Page().btnNext->GetNode().ActiveSelf() && !Page().btnNext->IsMoving(); }));
        TapHud("BtnNext");
        ASSERT_TRUE(Until([&] { return !Cream().IsMixerFlying() && !Strip().GetNode().ActiveSelf(); }));
    }
    void MixTheLayer() {
        // A layer is half mixed after 32 frames of circling, as the fast-mouse test shows, so at
        // that rate it needs 64; 70 leaves a small margin.
        Circle(BowlPos(), 70);
        Frames(1);
    }
    void WaitForQuestion() {
        ASSERT_TRUE(Until(
            [&] { return Page().popConfirm->GetNode().ActiveSelf() && !Page().popConfirm->IsSliding(); }));
    }
};

TEST_F(MixingPage, TheStripHoldsEveryCatalogueFlavourFiveToAPageBigEnoughForAFinger) {
    Start();
    std::vector<std::string> catalogue;
    for (const auto& ingred :
         Velto::VEngine::Instance()->GetSystem<Tiko::Food::TikoFoodRecipeSystem>()->ingreds)
        catalogue.push_back(ingred.id);
    ASSERT_FALSE(catalogue.empty());
    std::vector<std::string> found;
    for (auto* item : Items()) {
        ASSERT_NE(item, nullptr);
        found.push_back(item->id);
        const auto size = item->boundRenderer->WorldBounds().Size();
        EXPECT_GE(size.x, 1.6f) << item->id;
        EXPECT_GE(size.y, 1.6f) << item->id;
    }
    // Compares the order as well, so a missing, doubled or misplaced flavour fails.
    EXPECT_EQ(found, catalogue);
    for (auto* group : Strip().Groups()) EXPECT_LE(group->Items().size(), 5u);
    EXPECT_FALSE(Strip().GetNode().ActiveSelf()) << "the strip waits out of sight";
}

TEST_F(MixingPage, TheSpoonComesDownIntoTheBowlFromAboveAndLiftsBackOutOfIt) {
    Start();
    Node& spoon = Page().stirrer->GetNode();
    const Platform::SpriteRenderer& picture = *Page().stirrer->tool;
    const Platform::Bounds bowl =
        Page().bowl->GetNode().Find("Front")->GetComponent<Platform::SpriteRenderer>()->WorldBounds();
    const Platform::Camera& camera = *Gc().renderCamera;
    const float top = camera.GetNode().Position().y + camera.orthographicSize;
    EXPECT_GT(picture.WorldBounds().Min().y, top) << "waiting above the top edge";
    // On screen, one way only (down: -1, up: 1), and below the rim only through the bowl's opening,
    // never through its wall.
    float lastY = spoon.Position().y;
    // Runs one frame and compares it with the one before. Coming down, way is -1: a change of -0.2
    // gives 0.2 and passes, a rise of 0.01 gives -0.01 and fails. The 1e-4 absorbs rounding.
    auto step = [&](float way) {
        Frames(1);
        const Vec2 at = spoon.Position().XY();
        if (picture.WorldBounds().Min().y <= top) {
            EXPECT_GE((at.y - lastY) * way, -1e-4f) << (way > 0 ? "going up" : "coming down");
        }
        if (at.y < bowl.Max().y) {
            EXPECT_TRUE(at.x > bowl.Min().x && at.x < bowl.Max().x) << at.x << ", " << at.y;
        }
        // Kept up to date off screen as well, so the first frame in view is compared with the
        // frame just before it.
        lastY = at.y;
    };

    PourEverything();
    for (int i = 0; i < 120 && !Page().srSpinInstruction->GetNode().ActiveSelf(); ++i) step(-1);
    ASSERT_TRUE(Page().srSpinInstruction->GetNode().ActiveSelf());
    EXPECT_LT(Vec2::Distance(spoon.Position().XY(), Page().stirrerReadyPos->Position().XY()), 0.01f);
    // Circle is used instead of StirTheBase, because that helper runs on until the strip has
    // arrived and the frames of the spoon's lift would pass unseen.
    Circle(Page().stirrerReadyPos->Position().XY(), 110);
    ASSERT_TRUE(Page().stirrer->IsDone.Value());
    // The stirring moved the spoon without going through step, so the last height is taken afresh
    // before the way up is judged.
    lastY = spoon.Position().y;
    for (int i = 0; i < 120 && picture.WorldBounds().Min().y <= top; ++i) step(1);
    EXPECT_GT(picture.WorldBounds().Min().y, top) << "gone through the top edge";
}

TEST_F(MixingPage, OneFlavourAndNoToTheQuestionLeadToTheFreezer) {
    Start();
    PourEverything();
    for (const char* id : {"milk", "cream", "sugar", "egg"})
        EXPECT_TRUE(Page().bowl->Layer(id)->GetNode().ActiveSelf()) << id;
    StirTheBase();

    TapFlavour("strawberry");
    EXPECT_EQ(Chosen(), std::vector<std::string>{"strawberry"});
    TapNext();
    EXPECT_TRUE(Cream().CanDrag());
    MixTheLayer();
    EXPECT_FALSE(Cream().CanDrag()) << "the mixer rests while the question is asked";
    WaitForQuestion();
    // The question shows the flavour in the bowl, not a fixed picture.
    EXPECT_EQ(Page().imgPopChosen->sprite->name, "ingreds_cream/strawberry");

    TapHud("BtnNo");
    ASSERT_TRUE(Until([&] { return Gc().CurPage() == 1; }));
    EXPECT_EQ(Gc().Pages()[1]->id, "freezing");
    EXPECT_EQ(Chosen(), std::vector<std::string>{"strawberry"});
    EXPECT_FALSE(Page().popConfirm->GetNode().ActiveSelf());
}

TEST_F(MixingPage, ThePandaCheersWhenTheBaseIsStirredAndWhenTheLastFlavourIsMixedIn) {
    Start();
    PourEverything();
    auto& panda = *Gc().talkingPanda;
    EXPECT_FALSE(panda.IsShowing()) << "pouring is no step done yet";
    ASSERT_TRUE(Until([&] { return Page().srSpinInstruction->GetNode().ActiveSelf(); }));
    // The cheer is looked for straight after the circling. StirTheBase would first wait for the
    // strip, and a short cheer could be over by then.
    Circle(Page().stirrerReadyPos->Position().XY(), 110);
    ASSERT_TRUE(Page().stirrer->IsDone.Value());
    ASSERT_TRUE(panda.IsShowing());
    EXPECT_EQ(panda.txtDialog->text, "Well done!");
    EXPECT_EQ(panda.imgPicture->sprite->name, "ui/bubble/star");
    EXPECT_EQ(panda.panda->Pose(), Tiko::IceCream::ZeliPandaPose::Cheer);
    const auto voices = sound->Voices();
    EXPECT_TRUE(std::any_of(voices.begin(), voices.end(),
                            [](const auto& v) { return v.id && v.clip == "panda_well_done"; }));
    ASSERT_TRUE(
        Until([&] { return !panda.IsShowing() && Strip().GetNode().ActiveSelf() && !Strip().IsMoving(); }));

    TapFlavour("strawberry");
    TapNext();
    MixTheLayer();
    WaitForQuestion();
    EXPECT_FALSE(panda.IsShowing()) << "not over the question";
    TapHud("BtnYes");
    ASSERT_TRUE(Until([&] { return Strip().GetNode().ActiveSelf() && !Strip().IsMoving(); }));
    TapFlavour("banana");
    TapNext();
    // The second flavour is the last one, so this layer brings the cheer where the first brought
    // the question.
    MixTheLayer();
    EXPECT_TRUE(panda.IsShowing());
    EXPECT_EQ(panda.panda->Pose(), Tiko::IceCream::ZeliPandaPose::Cheer);
}

TEST_F(MixingPage, ASecondFlavourMarksTheFirstBringsTheStripBackOnPageOneAndThenTheBowlLeaves) {
    Start();
    PourEverything();
    StirTheBase();

    // A flavour from the second page of the strip.
    const Vec2 stripAt = Strip().GetNode().Position().XY();
    Drag(stripAt + Vec2{3, 0}, stripAt + Vec2{-3, 0});
    ASSERT_TRUE(Until([&] { return !Strip().Groups()[1]->IsSnapping(); }));
    ASSERT_EQ(Strip().CurScrollIdx(), 1);
    TapFlavour("blueberry");
    TapNext();
    MixTheLayer();
    WaitForQuestion();

    TapHud("BtnYes");
    ASSERT_TRUE(Until([&] { return Strip().GetNode().ActiveSelf() && !Strip().IsMoving(); }));
    EXPECT_EQ(Strip().CurScrollIdx(), 0);
    EXPECT_EQ(Gc().CurSelectedCreamIngred.Value(), 2);
    // The mark hangs below the item it crosses, so its parent tells which flavour is marked;
    // comparing addresses asks for that very node.
    Node& mark = *Gc().srX->GetNode().Parent();
    EXPECT_EQ(&mark, &Item("blueberry").GetNode());
    EXPECT_TRUE(Gc().srX->GetNode().ActiveSelf());

    TapFlavour("vanilla");
    EXPECT_EQ(Chosen(), (std::vector<std::string>{"blueberry", "vanilla"}));
    TapNext();
    MixTheLayer();
    Frames(2);
    EXPECT_FALSE(Page().popConfirm->GetNode().ActiveSelf()) << "no question after the second flavour";
    EXPECT_TRUE(Cream().IsDone.Value());
    EXPECT_TRUE(Page().bowl->IsMoving()) << "the bowl leaves for the freezer";
    ASSERT_TRUE(Until([&] { return Gc().CurPage() == 1; }));
    EXPECT_FLOAT_EQ(Page().bowl->GetNode().Position().x, Page().rightDonePos->Position().x);
}

// Progress has to follow time, not the number of pointer events: after 32 frames the layer's alpha
// must be half, although pointer 0 sent 128 moves and pointer 1 another 32.
TEST_F(MixingPage, AFastMouseOrASecondFingerMixesNoFasterThanOneFinger) {
    Start();
    PourEverything();
    StirTheBase();
    TapFlavour("mango");
    TapNext();
    // One second of going round with four moves a frame, while a second finger rubs the bowl too.
    const Vec2 bowl = BowlPos();
    app->QueuePointerDown(0, Screen(bowl + Vec2{1.5f, 0}));
    app->QueuePointerDown(1, Screen(bowl + Vec2{-1.5f, 0}));
    Frames(1);
    for (int f = 0; f < 32; ++f) {
        for (int m = 0; m < 4; ++m) {
            // 0.1 radians a move and four moves a frame make 0.4 a frame, close to the 0.35 of
            // Circle, so the finger's speed is ordinary and only the number of events is higher.
            const float a = static_cast<float>(f * 4 + m) * 0.1f;
            app->QueuePointerMove(0, Screen(bowl + Vec2{1.5f * std::cos(a), std::sin(a)}));
        }
        app->QueuePointerMove(1, Screen(bowl + Vec2{-1.5f, 0.05f * static_cast<float>(f % 8 + 4)}));
        Frames(1);
    }
    EXPECT_FALSE(Cream().IsCurrentDone());
    EXPECT_FLOAT_EQ(Cream().srMixables[0]->color.a, 0.5f);
}

/// A point of the mixer's picture, as fractions of it from its bottom left.
struct GripCase {
    // GoogleTest takes it as the end of the test's name, so each case needs its own, made of
    // letters, digits or underscores.
    const char* part;
    Vec2 at;
};

class MixerGrip : public MixingPage, public ::testing::WithParamInterface<GripCase> {};

TEST_P(MixerGrip, TakenByAnyPartOfItsPictureTheMixerMixesWithItsBeatersInTheCream) {
    Start();
    PourEverything();
    StirTheBase();
    TapFlavour("mango");
    TapNext();

    const Platform::SpriteRenderer& mixer = *Cream().srMixer;
    const Platform::Bounds picture = mixer.WorldBounds();
    // Turns the fractions into a world point: for a picture 2 wide and 4 high with its lower left
    // at (-1, 0), {0.5, 0.72} gives (0, 2.88).
    const Vec2 grip{picture.Min().x + picture.Size().x * GetParam().at.x,
                    picture.Min().y + picture.Size().y * GetParam().at.y};
    // The gap between the finger and the mixer's own position when it is taken. Adding it to a
    // later position tells where the gripped point has gone.
    const Vec2 offset = grip - mixer.GetNode().Position().XY();
    // The surface of the cream: an ellipse 2.92 by 0.66 units about 0.93 above the bowl's middle.
    const Vec2 surface = BowlPos() + Vec2{0, 0.93f};
    float worst = 0;
    // Two and a half seconds round and about, the finger wandering well beyond the bowl's rim.
    app->QueuePointerDown(0, Screen(grip));
    Frames(1);
    for (int f = 0; f < 80; ++f) {
        const float a = static_cast<float>(f) * 0.3f;
        // Around the grip the finger swings 3.5 to either side and from 0 to 2.4 below. At f = 0
        // the sine is 0 and the cosine 1, so it has not left the grip yet.
        app->QueuePointerMove(0, Screen(grip + Vec2{3.5f * std::sin(a), 1.2f * std::cos(a) - 1.2f}));
        Frames(1);
        const Vec2 tips = mixer.GetNode().Position().XY() - surface;
        // The ellipse equation, with 1 on its edge: tips at (1.46, 0.33) give 0.25 + 0.25 = 0.5
        // and lie inside, tips at (2.92, 0) give 1. Keeping the largest value lets one check after
        // the loop cover all 80 frames.
        worst = std::max(worst, (tips.x / 2.92f) * (tips.x / 2.92f) + (tips.y / 0.66f) * (tips.y / 0.66f));
        // On the first frame the finger is still on the grip, so a shift found here would be the
        // mixer jumping to the finger.
        if (f == 0) {
            const Vec2 moved = mixer.GetNode().Position().XY() + offset - grip;
            EXPECT_NEAR(moved.x, 0, 0.01f) << "the mixer stays where the finger took it";
            EXPECT_NEAR(moved.y, 0, 0.01f) << "the mixer stays where the finger took it";
        }
    }
    EXPECT_TRUE(Cream().IsCurrentDone());
    EXPECT_LE(worst, 1.0f) << "the beaters left the cream";
    EXPECT_FLOAT_EQ(Cream().srMixables[0]->color.a, 1.0f);
    app->QueuePointerUp(0, Screen(grip));
    Frames(1);
    EXPECT_EQ(Cream().CurMixableIndex(), 1);
    WaitForQuestion();
}

INSTANTIATE_TEST_SUITE_P(Parts, MixerGrip,
                         ::testing::Values(GripCase{"Head", {0.5f, 0.72f}}, GripCase{"Handle", {0.5f, 0.93f}},
                                           GripCase{"SpeedButton", {0.65f, 0.7f}},
                                           GripCase{"BodyLeftEdge", {0.17f, 0.67f}},
                                           GripCase{"Beaters", {0.37f, 0.3f}},
                                           GripCase{"BeaterTips", {0.5f, 0.05f}}),
                         [](const auto& i) { return std::string(i.param.part); });

TEST_F(MixingPage, TheFlavourSwirlsRoundInTheCreamWhileItIsMixedIn) {
    Start();
    PourEverything();
    StirTheBase();
    TapFlavour("chocolate");
    TapNext();
    const Platform::SpriteRenderer& swirl = *Cream().srSwirl;
    ASSERT_NE(swirl.sprite, nullptr);
    EXPECT_EQ(swirl.sprite->name, "cream_mix/chocolate_swirl");
    EXPECT_FLOAT_EQ(swirl.color.a, 0);
    // 32 frames are half of the 64 that a layer takes; with keepDown the layer is left unfinished
    // with the finger still on it.
    Circle(BowlPos(), 32, 0, 1, true);
    EXPECT_GT(swirl.color.a, 0.9f) << "half-way, the swirl shows";
    // The sign is dropped because either direction will do; the turn must lie between a quarter
    // and three full ones, 1080 degrees.
    EXPECT_LT(std::abs(swirl.GetNode().LocalRotation()), 360 * 3);
    EXPECT_GT(std::abs(swirl.GetNode().LocalRotation()), 90) << "it turns as the mixer goes round";
    Circle(BowlPos(), 40, 0, 1, true);
    EXPECT_TRUE(Cream().IsCurrentDone());
    EXPECT_FALSE(swirl.GetNode().ActiveSelf()) << "mixed in, the swirl is the layer";
    app->QueuePointerUp(0, Screen(BowlPos()));
    Frames(1);
}

TEST_F(MixingPage, InDecorateModeTheHiddenPageNeverStartsThePour) {
    Start("decorate");
    // Five seconds, longer than the three after which the pour-hint test finds the pour begun in
    // make mode.
    Frames(160);
    EXPECT_EQ(Gc().Pages()[static_cast<std::size_t>(Gc().CurPage())]->id, "decorate");
    EXPECT_EQ(Page().pourableGroup->Current(), nullptr);
    for (auto* container : Page().pourableGroup->Pourables()) EXPECT_FALSE(container->GetNode().ActiveSelf());
    EXPECT_FALSE(Gc().tutorFinger->IsShown());
}

TEST_F(MixingPage, OnlyTheFirstGameOfTheRunShowsThePourHint) {
    Start();
    bool shown = false;
    for (int i = 0; i < 96; ++i) {
        Frames(1);
        shown = shown || Gc().tutorFinger->IsShown();
    }
    EXPECT_TRUE(shown);

    ASSERT_TRUE(app->Scenes().LoadSceneNow("Game"));
    shown = false;
    for (int i = 0; i < 96; ++i) {
        Frames(1);
        shown = shown || Gc().tutorFinger->IsShown();
    }
    // A pour that had not begun would show no hint either, so this has to hold for the next check
    // to mean anything.
    EXPECT_NE(Page().pourableGroup->Current(), nullptr) << "the pour still starts";
    EXPECT_FALSE(shown);
}

TEST_F(MixingPage, TheStripShowsItsPagesByDotsAndByTheNextFlavourPeekingInAtTheEdge) {
    Start();
    PourEverything();
    StirTheBase();
    const auto& dots =
        *Strip().GetNode().Find("PageDots")->GetComponent<Tiko::Food::TikoFoodGameScrollDots>();
    const std::size_t pages = Strip().Groups().size();
    ASSERT_GE(pages, 3u) << "fourteen flavours, five to a page";
    ASSERT_EQ(dots.dots.size(), pages);
    const Platform::Bounds tray = Strip().boundRenderer->WorldBounds();
    // How much of a plate lies inside the tray, where the tray's mask lets it show, out of 1.
    auto shown = [&](const Node& plate) {
        const Platform::Bounds b = plate.GetComponent<Platform::SpriteRenderer>()->WorldBounds();
        // The width shared by plate and tray, negative when they do not meet, which the clamp
        // turns into 0. With the tray ending at 5 and a plate from 4.2 to 6.2, 0.8 of 2 units are
        // inside, so 0.4.
        const float inside = std::min(b.Max().x, tray.Max().x) - std::max(b.Min().x, tray.Min().x);
        return std::clamp(inside / b.Size().x, 0.0f, 1.0f);
    };
    // True only when the lit picture sits on exactly the dot of that page and each dot is enabled;
    // for page 1 of three that means off, on, off.
    auto lit = [&](std::size_t page) {
        for (std::size_t i = 0; i < pages; ++i)
            if ((dots.dots[i]->sprite->name == "mixing/page_dot_on") != (i == page)) return false;
        return std::all_of(dots.dots.begin(), dots.dots.end(), [](auto* d) { return d->IsEnabled(); });
    };
    auto items = [&](std::size_t page) { return Strip().Groups()[page]->Items(); };

    EXPECT_TRUE(lit(0));
    for (auto* item : items(0)) EXPECT_FLOAT_EQ(shown(item->GetNode()), 1) << item->id;
    const float peek = shown(items(1).front()->GetNode());
    EXPECT_GT(peek, 0.35f) << "the next page's first flavour peeks in";
    EXPECT_LT(peek, 0.75f) << "and is cut by the edge, not a sixth plate";
    EXPECT_FLOAT_EQ(shown(items(1)[1]->GetNode()), 0);

    // A swipe to the left: the next dot lights, and the flavours of both sides peek in.
    const Vec2 stripAt = Strip().GetNode().Position().XY();
    Drag(stripAt + Vec2{3, 0}, stripAt + Vec2{-3, 0});
    ASSERT_TRUE(Until([&] { return !Strip().Groups()[1]->IsSnapping(); }));
    Frames(1);
    EXPECT_TRUE(lit(1));
    EXPECT_GT(shown(items(0).back()->GetNode()), 0.35f);
    EXPECT_GT(shown(items(2).front()->GetNode()), 0.35f);
    for (auto* item : items(1)) EXPECT_FLOAT_EQ(shown(item->GetNode()), 1) << item->id;
}

}  // namespace
