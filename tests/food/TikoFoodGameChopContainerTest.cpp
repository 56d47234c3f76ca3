/*
 * Plays the chopping game from the first food to the empty board. `Start` selects "salad" and
 * loads the game scene, where the board builds the tray from its template; `PrepNextChop` then
 * enables the knife and brings in the first food. Each release of the knife over a ready food cuts
 * one slice, with the knife disabled until the cut is over. After the last slice the food leaves,
 * the knife goes home and the board fetches the next food by itself, until none is left and
 * `IsDone` turns true. Tests wait on these states rather than on fixed times wherever an animation
 * is involved.
 */
#include "food/TikoFoodGameChopContainer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FoodRig.h"
#include "core/VCoreExt.h"
#include "food/TikoFoodGameChoppable.h"
#include "food/TikoFoodGameKnife.h"
#include "input/VDraggable.h"
#include "platform/render/ParticleSystem.h"

using namespace FoodTest;
using Platform::Node;
using Platform::Vec2;
using Tiko::Food::TikoFoodGameChopContainer;
using Tiko::Food::TikoFoodGameChoppable;
using Tiko::Food::TikoFoodGameKnife;

namespace {

// Foods enter from x 12, are cut at 0 and leave to x -12, far enough apart that a position check
// cannot mistake one stop for another. The knife's home is away from all three.
constexpr Vec2 kKnifeHome{4, -3};
constexpr Vec2 kChopPos{0, 0};
constexpr Vec2 kDonePos{-12, 0};
constexpr Vec2 kFoodStart{12, 0};
constexpr Vec2 kChopOffset{1, -0.5f};

// The name matters beyond the template: `Playing` finds running effects by the name of their node.
Platform::NodeTemplate Effect(const std::string& name) {
    return {name, [](Node& n) {
                auto& ps = n.AddComponent<Platform::ParticleSystem>();
                ps.duration = 0.2f;
                ps.rateOverTime = 50;
                ps.startLifetimeMin = ps.startLifetimeMax = 0.3f;
            }};
}

// One food of the salad: its slices side by side from its right end, half a unit apart.
void AddFood(Node& tray, const std::string& name, int slices, bool withMaterial) {
    Node& node = tray.CreateChild(name);
    node.SetLocalPosition({kFoodStart.x, kFoodStart.y, 0});
    auto& food = node.AddComponent<TikoFoodGameChoppable>();
    food.wholeRenderer = &node.CreateChild("Whole").AddComponent<Platform::SpriteRenderer>();
    food.wholeRenderer->sprite = SpriteOfUnits(3, 1);
    Node& ready = node.CreateChild("Ready");
    food.readyRenderer = &ready.AddComponent<Platform::SpriteRenderer>();
    food.readyRenderer->sprite = SpriteOfUnits(3, 1);
    ready.SetActive(false);
    // Cutting follows the order of `parts`, so slice 0 must be the rightmost. For the carrot the
    // centres are 1.25, 0.75 and 0.25, the first ending at 1.5, the right edge of the picture.
    // Nothing here hides the slices; the food does that itself.
    for (int i = 0; i < slices; ++i) {
        Node& part = node.CreateChild("Slice" + std::to_string(i));
        part.SetLocalPosition({1.25f - 0.5f * static_cast<float>(i), 0, 0});
        food.parts.push_back(&part.AddComponent<Platform::SpriteRenderer>());
    }
    food.chopOffset = kChopOffset;
    food.durationChop = 0.5f;
    // Taken off the ready picture's scale with each cut, so one cut leaves 0.95.
    food.deltaChoppedScale = 0.05f;
    food.moveControlPoint = {0, 1};
    // Share of the fill that each cut removes: the first takes it from 1 to 0.75.
    food.chopUnfillAmount = 0.25f;
    // Only the carrot gets a material, so the full salad runs cover foods with and without one.
    if (withMaterial) {
        food.matChopping.emplace();
        // A mask sprite of one unit makes the mask's scale equal to its width in units, which lets
        // a test read the visible width straight from the scale.
        food.matChopping->maskSprite = SpriteOfUnits(1, 1);
    }
}

// A board in the middle, the knife to its lower right, and the salad (a carrot of 3 slices and a
// cucumber of 2) for the food variant "salad".
class ChopTest : public FoodScene {
  protected:
    void SetUp() override {
        FoodScene::SetUp();
        for (const char* s : {"ready", "chop", "thud"}) AddSound(s);
        particleTemplates = {{.particleTemplate = Effect("puff"), .id = "puff", .cloneWhenEmpty = true},
                             {.particleTemplate = Effect("crumbs"), .id = "crumbs", .cloneWhenEmpty = true}};
        food = [this](Node& root, Node&) { Build(root); };
    }

    void Build(Node& root) {
        Node& knifeNode = root.CreateChild("Knife");
        knifeNode.SetPosition({kKnifeHome.x, kKnifeHome.y, 0});
        // The knife is picked up by touch, so it needs a collider and a draggable besides its own
        // component.
        knifeNode.AddComponent<Platform::BoxCollider2D>();
        knifeNode.AddComponent<Velto::TwoDee::VDraggable>();
        auto& knife = knifeNode.AddComponent<TikoFoodGameKnife>();
        knife.sideRenderer = &knifeNode.CreateChild("Side").AddComponent<Platform::SpriteRenderer>();
        knife.topRenderer = &knifeNode.CreateChild("Top").AddComponent<Platform::SpriteRenderer>();
        knife.sfxChopStart = "chop";
        knife.sfxChopDone = "thud";

        Node& board = root.CreateChild("Board");
        auto& c = board.AddComponent<TikoFoodGameChopContainer>();
        c.knife = &knife;
        c.resourcePrefix = "chop";
        // The key is the prefix and the selected food joined by a slash. The template's name
        // "Salad" becomes the tray's node, which is why the foods are found under "Food/Salad/".
        c.templates["chop/salad"] = {"Salad", [](Node& tray) {
                                         AddFood(tray, "Carrot", 3, true);
                                         AddFood(tray, "Cucumber", 2, false);
                                     }};
        c.chopPos = &root.CreateChild("ChopPos");
        c.chopPos->SetPosition({kChopPos.x, kChopPos.y, 0});
        c.donePos = &root.CreateChild("DonePos");
        c.donePos->SetPosition({kDonePos.x, kDonePos.y, 0});
        c.particleChop = "crumbs";
        c.particleReady = "puff";
        c.sfxReady = "ready";
    }

    void Start() {
        Boot("Menu");
        // Must be set before the game scene loads, because the tray for the selected food is
        // expected to exist once that scene is shown.
        System().SelectedFood = "salad";
        Velto::VCoreExt::LoadScene(Loader(), "Game");
        ASSERT_TRUE(StepUntilShown("Game"));
    }

    TikoFoodGameChopContainer& Board() const {
        return *NodeAt("Food/Board").GetComponent<TikoFoodGameChopContainer>();
    }
    TikoFoodGameKnife& Knife() const { return *NodeAt("Food/Knife").GetComponent<TikoFoodGameKnife>(); }
    TikoFoodGameChoppable& Food(const std::string& name) const {
        return *NodeAt("Food/Salad/" + name).GetComponent<TikoFoodGameChoppable>();
    }
    Vec2 KnifePos() const { return NodeAt("Food/Knife").Position().XY(); }
    int Playing(const std::string& effect) const {
        int n = 0;
        // Inactive nodes are searched too, so pooled effects that are not in use must be sorted
        // out by the active and playing checks.
        for (auto* ps : NodeAt("Particles").GetComponentsInChildren<Platform::ParticleSystem>(true))
            if (ps->GetNode().Name() == effect && ps->GetNode().ActiveInHierarchy() && ps->IsPlaying()) ++n;
        return n;
    }
    // Tests the condition before each step, so one that already holds costs no frame, and once
    // more after the last step. The default limit of 128 frames is four seconds of game time.
    bool StepUntil(const std::function<bool()>& cond, int limit = 128) {
        for (int i = 0; i < limit; ++i) {
            if (cond()) return true;
            Step();
        }
        return cond();
    }
    /// Picks the knife up where it is, carries it a little up with a frame between, and lets go.
    void CarryKnife() {
        // The start is taken from the knife's present place, not its home, since after a cut it
        // rests near the last slice.
        const Vec2 at = KnifePos();
        Down(at);
        Move(at + Vec2{0.5f, 0.5f});
        Step();
        Move(at + Vec2{0.5f, 1});
        Up(at + Vec2{0.5f, 1});
    }
    /// One release of the knife, then frames until it may be carried again or the food has gone.
    void CutOnce(TikoFoodGameChoppable& food) {
        CarryKnife();
        // The second condition is needed for the last slice: the knife then stays disabled while
        // the food leaves, so waiting for it alone would run on into the next food's turn. The
        // food must be ready before this is called, as an earlier release starts no cut.
        ASSERT_TRUE(StepUntil([&] { return !Knife().Disabled() || food.IsDone.Value(); }));
    }
};

}  // namespace

TEST_F(ChopTest, BeforeTheFirstFoodTheKnifeIsDisabledAndThereIsNoCurrentFood) {
    Start();
    // The index stands at -1 and the current food is null until `PrepNextChop` is called, although
    // both foods are already listed.
    EXPECT_EQ(Board().CurChopIdx(), -1);
    EXPECT_EQ(Board().CurChoppable(), nullptr);
    EXPECT_TRUE(Knife().Disabled());
    ASSERT_EQ(Board().Choppables().size(), 2u);
    EXPECT_EQ(Board().Choppables()[0], &Food("Carrot"));

    CarryKnife();
    Step(40);
    EXPECT_TRUE(Near(KnifePos().x, kKnifeHome.x)) << "a disabled knife does not follow the finger";
    EXPECT_EQ(Food("Carrot").CurPart(), -1);
}

TEST_F(ChopTest, AFoodOfThreeSlicesNeedsThreeReleasesThenTheNextArrivesWithAPuffAndASound) {
    Start();
    Board().PrepNextChop();
    // The knife is enabled at once, while the food is still on its way; being ready is a separate
    // condition for a cut.
    EXPECT_FALSE(Knife().Disabled());
    ASSERT_TRUE(StepUntil([&] { return Food("Carrot").IsReady.Value(); }));
    EXPECT_TRUE(Near(NodeAt("Food/Salad/Carrot").Position().x, kChopPos.x));
    EXPECT_TRUE(NodeAt("Food/Salad/Carrot/Ready").ActiveSelf());
    EXPECT_FALSE(NodeAt("Food/Salad/Carrot/Whole").ActiveSelf());

    TikoFoodGameChoppable& carrot = Food("Carrot");
    for (int cut = 1; cut <= 2; ++cut) {
        CutOnce(carrot);
        // `CurPart` is the index of the slice cut last, so it runs one behind the number of cuts:
        // 0 after the first, 1 after the second, and -1 before any.
        EXPECT_EQ(carrot.CurPart(), cut - 1);
        EXPECT_FALSE(carrot.IsDone.Value()) << "after cut " << cut;
    }
    CutOnce(carrot);
    EXPECT_TRUE(carrot.IsDone.Value());
    EXPECT_TRUE(Knife().Disabled()) << "the knife waits while the food leaves";

    // No second call to `PrepNextChop` is made: finishing a food is enough to bring the next one.
    ASSERT_TRUE(StepUntil([&] { return Food("Cucumber").IsReady.Value(); }));
    EXPECT_TRUE(Near(NodeAt("Food/Salad/Carrot").Position().x, kDonePos.x));
    EXPECT_TRUE(Near(KnifePos().x, kKnifeHome.x)) << "the knife went home first";
    EXPECT_EQ(Board().CurChopIdx(), 1);
    EXPECT_FALSE(Knife().Disabled());
    EXPECT_GE(Playing("puff"), 1);
    EXPECT_TRUE(Sfx().IsSoundPlaying("ready"));
}

TEST_F(ChopTest, ReleasingTheKnifeWhileTheFoodIsStillComingDoesNothing) {
    Start();
    Board().PrepNextChop();
    // Four frames, an eighth of a second, leave the food in motion while the knife can already be
    // carried.
    Step(4);
    ASSERT_FALSE(Food("Carrot").IsReady.Value());
    CarryKnife();
    const Vec2 releasedAt = KnifePos();
    Step(40);
    EXPECT_EQ(Food("Carrot").CurPart(), -1);
    EXPECT_FALSE(Knife().IsChopping.Value());
    EXPECT_TRUE(Near(KnifePos().x, releasedAt.x)) << "the knife stays where it was let go";
    EXPECT_TRUE(Near(KnifePos().y, releasedAt.y));
}

TEST_F(ChopTest, EachSliceFliesATenthLessFarThanTheOneBefore) {
    Start();
    Board().PrepNextChop();
    TikoFoodGameChoppable& carrot = Food("Carrot");
    ASSERT_TRUE(StepUntil([&] { return carrot.IsReady.Value(); }));
    // What each slice flies beyond `chopOffset.x`: with an offset of 1 the three move 1.3, 1.2 and
    // 1.1 units to the right. The vertical part stays at -0.5 for all of them.
    const float extra[] = {0.3f, 0.2f, 0.1f};
    for (int i = 0; i < 3; ++i) {
        Node& slice = NodeAt("Food/Salad/Carrot/Slice" + std::to_string(i));
        const Vec2 from = slice.Position().XY();
        EXPECT_FALSE(slice.ActiveSelf()) << "a slice shows only once it is cut";
        CutOnce(carrot);
        EXPECT_TRUE(slice.ActiveSelf());
        // Slices are children of the food, so their world positions are comparable only while it
        // rests on the board. For the last slice this relies on `CutOnce` returning as soon as the
        // food is done, before it has moved off.
        const Vec2 moved = slice.Position().XY() - from;
        EXPECT_TRUE(Near(moved.x, kChopOffset.x + extra[i])) << "slice " << i;
        EXPECT_TRUE(Near(moved.y, kChopOffset.y)) << "slice " << i;
    }
}

TEST_F(ChopTest, EveryCutShrinksTheFoodAndLowersItsFill) {
    Start();
    Board().PrepNextChop();
    TikoFoodGameChoppable& carrot = Food("Carrot");
    ASSERT_TRUE(StepUntil([&] { return carrot.IsReady.Value(); }));
    ASSERT_TRUE(carrot.Material().has_value());
    EXPECT_TRUE(Near(carrot.Material()->GetFloat("_Fill"), 1));
    Node* mask = NodeAt("Food/Salad/Carrot/Ready").Find("FillMask");
    ASSERT_NE(mask, nullptr) << "the ready picture wears the material";
    EXPECT_EQ(carrot.readyRenderer->maskInteraction, Platform::MaskInteraction::VisibleInsideMask);
    EXPECT_TRUE(Near(mask->LocalScale().x, 3));

    CutOnce(carrot);
    EXPECT_TRUE(Near(carrot.Material()->GetFloat("_Fill"), 0.75f));
    // The mask's own scale is 3 x 0.75 = 2.25. The shrink to 0.95 sits on its parent and therefore
    // does not show in this number.
    EXPECT_TRUE(Near(mask->LocalScale().x, 2.25f)) << "three quarters of its width are left";
    EXPECT_TRUE(Near(NodeAt("Food/Salad/Carrot/Ready").LocalScale().x, 0.95f));
    EXPECT_TRUE(Near(NodeAt("Food/Salad/Carrot/Ready").LocalScale().y, 0.95f));
    // Fill changes go to the food's own copy; writing to the configured material would start the
    // next use of it partly emptied.
    EXPECT_TRUE(Near(carrot.matChopping->GetFloat("_Fill"), 1)) << "the configured material stays as it was";
}

TEST_F(ChopTest, TheKnifeFliesToTheSliceAndCutsOneUnitDownWithItsSounds) {
    Start();
    Board().PrepNextChop();
    TikoFoodGameChoppable& carrot = Food("Carrot");
    ASSERT_TRUE(StepUntil([&] { return carrot.IsReady.Value(); }));
    // Read before the cut, because the slice flies away from this spot during it. With the food at
    // the origin it is (1.25, 0), so the knife should come to rest at (1.25, -1).
    const Vec2 slice = NodeAt("Food/Salad/Carrot/Slice0").Position().XY();
    CarryKnife();
    // Both flags change with the release itself, before any frame has passed, so the knife cannot
    // be picked up again between the release and the cut.
    EXPECT_TRUE(Knife().IsChopping.Value());
    EXPECT_TRUE(Knife().Disabled());
    // The start sound marks the knife's arrival at the slice, so this is the moment to check that
    // it has reached the slice and not yet gone down.
    ASSERT_TRUE(StepUntil([&] { return Sfx().IsSoundPlaying("chop"); }));
    EXPECT_TRUE(Near(KnifePos().x, slice.x, 0.01f));
    EXPECT_TRUE(Near(KnifePos().y, slice.y, 0.01f));
    ASSERT_TRUE(StepUntil([&] { return !Knife().IsChopping.Value(); }));
    EXPECT_TRUE(Near(KnifePos().x, slice.x));
    EXPECT_TRUE(Near(KnifePos().y, slice.y - 1));
    EXPECT_TRUE(Sfx().IsSoundPlaying("thud"));
    EXPECT_GE(Playing("crumbs"), 1);
}

TEST_F(ChopTest, AfterTheLastFoodHasLeftTheBoardIsDoneAndTheKnifeStaysDisabled) {
    Start();
    int doneReports = 0;
    // Counts only true values, so a false delivered on subscribing or later does not disturb the
    // expected single report.
    Board().IsDone.Subscribe([&](bool done) { doneReports += done ? 1 : 0; });
    Board().PrepNextChop();
    // The names follow the order in which the tray was filled, which is the order the board serves
    // them in; the other way round, the first wait would run out.
    for (const char* name : {"Carrot", "Cucumber"}) {
        TikoFoodGameChoppable& f = Food(name);
        ASSERT_TRUE(StepUntil([&] { return f.IsReady.Value(); }));
        for (int cut = 0; cut < static_cast<int>(f.parts.size()); ++cut) CutOnce(f);
        ASSERT_TRUE(f.IsDone.Value()) << name;
    }
    ASSERT_TRUE(StepUntil([&] { return Board().IsDone.Value(); }));
    EXPECT_EQ(doneReports, 1);
    EXPECT_TRUE(Knife().Disabled());
    Step(64);
    EXPECT_TRUE(Knife().Disabled());
    // A further call must neither move the index past the last food nor enable the knife, which
    // the carry below confirms by starting no cut.
    Board().PrepNextChop();
    EXPECT_EQ(Board().CurChopIdx(), 1) << "no food after the last";
    CarryKnife();
    Step(40);
    EXPECT_FALSE(Knife().IsChopping.Value());
}
