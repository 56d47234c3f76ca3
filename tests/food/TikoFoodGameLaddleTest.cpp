/*
 * Plays the scooping game with a pot, a ladle and a dish: let go while empty, the ladle flies to
 * the pot and fills; let go while full, it flies to the dish and pours. Build wires the three
 * together, and Start goes through a menu scene so that the chosen food is known before the game
 * scene is built. Most tests work the ladle by finger and wait frame by frame for its state to
 * change, while the pot and dish tests call Scoop and Pour directly. The step counts are read
 * while the scene is built, so they must be set before Start.
 */
#include "food/TikoFoodGameLaddle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FoodRig.h"
#include "core/VCoreExt.h"
#include "food/TikoFoodGameScoopTarget.h"
#include "food/TikoFoodGameScoopable.h"
#include "input/VDraggable.h"
#include "platform/render/ParticleSystem.h"

using namespace FoodTest;
using Platform::Node;
using Platform::Vec2;
using Tiko::Food::TikoFoodGameLaddle;
using Tiko::Food::TikoFoodGameScoopable;
using Tiko::Food::TikoFoodGameScoopTarget;

namespace {

// World positions. Carry lets go at (0.5, 1.5), well away from both the pot and the dish, so a
// ladle that ends up at either has flown there by itself.
constexpr Vec2 kPot{-3, 0};
constexpr Vec2 kDish{3, 0};
constexpr Vec2 kLadle{0, -2};

Platform::NodeTemplate Puff(const std::string& name) {
    return {name, [](Node& n) {
                auto& ps = n.AddComponent<Platform::ParticleSystem>();
                ps.duration = 0.1f;
                ps.rateOverTime = 50;
                ps.startLifetimeMin = ps.startLifetimeMax = 0.2f;
            }};
}

// A pot of tomato sauce, a dish that fills in `stepCount` pours and a ladle between them, with the food
// variant "tomato" selected before the scene starts.
class LadleTest : public FoodScene {
  protected:
    void SetUp() override {
        FoodScene::SetUp();
        for (const char* s : {"scoop", "pour", "done"}) AddSound(s);
        AddPicture("sauce/tomato");
        // Picture paths are the component's resourcePrefix, the selected food and, for the dish,
        // the step: "dish", "tomato" and step 2 give "dish/tomato/_2". A test with a larger
        // stepCount needs more pictures here.
        for (const char* step : {"_1", "_2", "_3"}) AddPicture(std::string("dish/tomato/") + step);
        particleTemplates = {{.particleTemplate = Puff("drip"), .id = "drip", .cloneWhenEmpty = true},
                             {.particleTemplate = Puff("splash"), .id = "splash", .cloneWhenEmpty = true}};
        // Only stored here; it runs when the game scene loads, which is why a test body can still
        // change maxSteps and stepCount.
        food = [this](Node& root, Node&) { Build(root); };
    }

    void Build(Node& root) {
        Node& pot = root.CreateChild("Pot");
        pot.SetPosition({kPot.x, kPot.y, 0});
        auto& scoopable = pot.AddComponent<TikoFoodGameScoopable>();
        scoopable.srTarget = &pot.CreateChild("Surface").AddComponent<Platform::SpriteRenderer>();
        scoopable.srBaseSauce = &pot.CreateChild("Base").AddComponent<Platform::SpriteRenderer>();
        scoopable.maxSteps = maxSteps;
        scoopable.resourcePrefix = "sauce";

        Node& dish = root.CreateChild("Dish");
        dish.SetPosition({kDish.x, kDish.y, 0});
        auto& target = dish.AddComponent<TikoFoodGameScoopTarget>();
        target.sr = &dish.AddComponent<Platform::SpriteRenderer>();
        target.resourcePrefix = "dish";
        target.stepCount = stepCount;
        target.particlePour = "splash";

        Node& node = root.CreateChild("Ladle");
        node.SetPosition({kLadle.x, kLadle.y, 1});
        node.AddComponent<Platform::BoxCollider2D>();
        node.AddComponent<Velto::TwoDee::VDraggable>();
        auto& ladle = node.AddComponent<TikoFoodGameLaddle>();
        Node& sauce = node.CreateChild("Sauce");
        sauce.SetLocalPosition({0, 0.5f, 0});
        ladle.srSauce = &sauce.AddComponent<Platform::SpriteRenderer>();
        ladle.scoopable = &scoopable;
        ladle.scoopTarget = &target;
        ladle.particleScoop = "drip";
        ladle.sfxScoop = "scoop";
        ladle.sfxPour = "pour";
        ladle.sfxDone = "done";
    }

    void Start() {
        // The order matters: System is there once the menu has booted, and SelectedFood has to be
        // set before "Game" loads, because the pictures are chosen by it.
        Boot("Menu");
        System().SelectedFood = "tomato";
        Velto::VCoreExt::LoadScene(Loader(), "Game");
        ASSERT_TRUE(StepUntilShown("Game"));
        Ladle().IsDone.Subscribe([this](bool done) { doneReports += done ? 1 : 0; });
    }

    TikoFoodGameLaddle& Ladle() const { return *NodeAt("Food/Ladle").GetComponent<TikoFoodGameLaddle>(); }
    TikoFoodGameScoopable& Pot() const { return *NodeAt("Food/Pot").GetComponent<TikoFoodGameScoopable>(); }
    TikoFoodGameScoopTarget& Dish() const {
        return *NodeAt("Food/Dish").GetComponent<TikoFoodGameScoopTarget>();
    }
    Vec2 LadlePos() const { return NodeAt("Food/Ladle").Position().XY(); }
    float SauceAlpha() const { return Ladle().srSauce->color.a; }
    std::string DishPicture() const { return Dish().sr->sprite ? Dish().sr->sprite->name : ""; }

    /// Picks the ladle up where it is and lets it go a little higher.
    void Carry() { Swipe(LadlePos(), {0.5f, 1.5f}); }
    /// Frames until cond holds; false when it never does within limit.
    bool StepUntil(const std::function<bool()>& cond, int limit = 64) {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // once more after the last. It runs every frame, so a test can also use it to note things
        // that pass quickly.
        for (int i = 0; i < limit; ++i) {
            if (cond()) return true;
            Step();
        }
        return cond();
    }
    /// One scoop and one pour through the finger.
    void ScoopAndPour() {
        // The same gesture does both jobs: the first Carry sends the empty ladle to the pot, the
        // second sends the full one to the dish.
        Carry();
        // Being filled is not enough. A disabled ladle ignores the finger, so the next Carry must
        // wait until it has been handed back.
        ASSERT_TRUE(StepUntil([this] { return Ladle().IsFilled.Value() && !Ladle().Disabled(); }));
        Carry();
        ASSERT_TRUE(StepUntil([this] { return !Ladle().IsFilled.Value(); }));
    }

    // More scoops than the dish has steps, so that by default the dish ends the game and not the
    // pot.
    int maxSteps = 5;
    int stepCount = 3;
    int doneReports = 0;
};

}  // namespace

TEST_F(LadleTest, LetGoEmptyItFliesToThePotAndScoops) {
    Start();
    EXPECT_EQ(SauceAlpha(), 0);
    // The base sauce has its picture from the start but stays hidden until the first scoop.
    EXPECT_FALSE(NodeAt("Food/Pot/Base").ActiveSelf());
    EXPECT_NE(NodeAt("Food/Pot/Base").GetComponent<Platform::SpriteRenderer>()->sprite, nullptr);

    Carry();
    EXPECT_TRUE(Ladle().Disabled()) << "the finger cannot take it on its way";
    EXPECT_TRUE(Ladle().IsMoving());
    bool dipped = false;
    ASSERT_TRUE(StepUntil([&] {
        // The tilt of the dip is gone again by the end, so it is noted during the wait.
        dipped = dipped || NodeAt("Food/Ladle").LocalRotation() < -1;
        return Ladle().IsFilled.Value();
    }));
    EXPECT_TRUE(dipped);
    EXPECT_TRUE(Near(LadlePos().x, kPot.x));
    EXPECT_TRUE(Near(LadlePos().y, kPot.y));
    EXPECT_EQ(Ladle().ScoopCount.Value(), 1);
    EXPECT_EQ(SauceAlpha(), 1);
    EXPECT_FALSE(Ladle().Disabled());
    EXPECT_TRUE(Sfx().IsSoundPlaying("scoop"));
    EXPECT_EQ(Pot().CurStep(), 1);
    EXPECT_TRUE(NodeAt("Food/Pot/Base").ActiveSelf());
    // One scoop takes a tenth off the surface's scale and 0.05 off its alpha. The step does not
    // depend on maxSteps: here it is one of five, and the pot with two scoops ends at 0.8.
    EXPECT_TRUE(Near(NodeAt("Food/Pot/Surface").LocalScale().x, 0.9f));
    EXPECT_TRUE(Near(Pot().srTarget->color.a, 0.95f));

    // Filling comes in the middle of the dip, so the return to the exact rest pose needs a further
    // wait.
    ASSERT_TRUE(StepUntil([this] { return !Ladle().IsDipping(); }));
    EXPECT_EQ(NodeAt("Food/Ladle").LocalRotation(), 0) << "the dip comes back";
    EXPECT_EQ(NodeAt("Food/Ladle").LocalScale().x, 1);
}

TEST_F(LadleTest, ADishOfThreeStepsIsDoneAtItsThirdPourAndTheLadleStaysPut) {
    Start();
    // Each round ends on the frame the ladle becomes empty. Only in the third are dish and ladle
    // done and the ladle kept disabled; after the first two it is free for the next round.
    for (int pour = 1; pour <= 3; ++pour) {
        ScoopAndPour();
        EXPECT_TRUE(Near(LadlePos().x, kDish.x));
        EXPECT_EQ(SauceAlpha(), 0);
        EXPECT_EQ(DishPicture(), "dish/tomato/_" + std::to_string(pour));
        EXPECT_EQ(Dish().IsDone.Value(), pour == 3);
        EXPECT_EQ(Ladle().IsDone.Value(), pour == 3);
        EXPECT_EQ(Ladle().Disabled(), pour == 3);
    }
    EXPECT_TRUE(Sfx().IsSoundPlaying("done"));
    EXPECT_EQ(Ladle().ScoopCount.Value(), 3);
    EXPECT_EQ(Pot().CurStep(), 3);

    const Vec2 at = LadlePos();
    // Tries to pick up the finished ladle; neither its position nor the scoop count may change.
    Carry();
    Step(64);
    EXPECT_EQ(LadlePos(), at);
    EXPECT_EQ(Ladle().ScoopCount.Value(), 3);
    EXPECT_EQ(doneReports, 1);
}

TEST_F(LadleTest, ForceDoneDuringAPourEndsTheGameOnce) {
    Start();
    ScoopAndPour();
    Carry();
    ASSERT_TRUE(StepUntil([this] { return Ladle().IsFilled.Value() && !Ladle().Disabled(); }));
    Carry();
    // Four frames after letting go, the full ladle is still on its way to the dish, so ForceDone
    // falls in the middle of a pour.
    Step(4);
    ASSERT_TRUE(Ladle().IsMoving());
    Ladle().ForceDone();
    EXPECT_TRUE(Pot().IsDone.Value());
    EXPECT_TRUE(Dish().IsDone.Value());
    // Only one pour had landed, so the picture jumps from "_1" straight to the last step.
    EXPECT_EQ(DishPicture(), "dish/tomato/_3");
    EXPECT_TRUE(Ladle().IsDone.Value());
    EXPECT_TRUE(Ladle().Disabled());

    // The flight is not cut short: the ladle still empties itself, and what it does on finishing
    // must not enable it again.
    ASSERT_TRUE(StepUntil([this] { return !Ladle().IsFilled.Value(); }));
    Step(32);
    EXPECT_TRUE(Ladle().Disabled()) << "the pour that was under way does not hand the ladle back";
    EXPECT_FALSE(Sfx().IsSoundPlaying("done"));
    Ladle().ForceDone();
    EXPECT_EQ(doneReports, 1);
}

TEST_F(LadleTest, APotIsUsedUpAfterItsScoops) {
    maxSteps = 2;
    Start();
    EXPECT_TRUE(Pot().Scoop());
    EXPECT_FALSE(Pot().IsDone.Value());
    // The scoop that uses the pot up still returns true; only the next one is refused, and it
    // leaves CurStep at 2. Pour on the dish differs: it already returns false on the pour that
    // fills it.
    EXPECT_TRUE(Pot().Scoop());
    EXPECT_TRUE(Pot().IsDone.Value());
    EXPECT_FALSE(Pot().Scoop());
    EXPECT_EQ(Pot().CurStep(), 2);
    EXPECT_TRUE(Near(NodeAt("Food/Pot/Surface").LocalScale().x, 0.8f));
}

namespace {

struct DishCase {
    const char* name;
    int stepCount;
    /// What each pour reports, until the dish is full and after.
    std::vector<bool> pours;
    std::string picture;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in
// failure messages instead of its raw bytes.
void PrintTo(const DishCase& c, std::ostream* os) {
    *os << c.name;
}

class DishTest : public LadleTest, public ::testing::WithParamInterface<DishCase> {};

// With three steps the third pour fills the dish and so reports no room, just like the refused
// fourth: true, true, false, false. With one step even the first pour returns false.
const DishCase kDishCases[] = {
    {"ThreeSteps", 3, {true, true, false, false}, "dish/tomato/_3"},
    {"OneStep", 1, {false, false}, "dish/tomato/_1"},
    {"NoStepsIsFullAtOnceWithoutAPicture", 0, {false, false}, ""},
};

}  // namespace

TEST_P(DishTest, ReportsRoomUntilItsLastStep) {
    stepCount = GetParam().stepCount;
    Start();
    int fulls = 0;
    // Subscribed after Start, so a dish with no steps must report itself full when it is first
    // poured into, not while the scene starts. The extra pours must not add a second report.
    Dish().IsDone.Subscribe([&](bool done) { fulls += done ? 1 : 0; });
    for (bool room : GetParam().pours) EXPECT_EQ(Dish().Pour(), room);
    EXPECT_TRUE(Dish().IsDone.Value());
    EXPECT_EQ(fulls, 1);
    EXPECT_EQ(DishPicture(), GetParam().picture);
}

TEST_P(DishTest, ForceDoneFillsItWithOnePour) {
    stepCount = GetParam().stepCount;
    Start();
    // The second call must change nothing, and a dish of three steps shows its last picture
    // without passing through the first two.
    Dish().ForceDone();
    Dish().ForceDone();
    EXPECT_TRUE(Dish().IsDone.Value());
    EXPECT_EQ(DishPicture(), GetParam().picture);
    EXPECT_FALSE(Dish().Pour());
}

// Runs both parameterized tests for each of the three cases, six in all. No name generator is
// given, so the test names end in the case's index.
INSTANTIATE_TEST_SUITE_P(Dishes, DishTest, ::testing::ValuesIn(kDishCases));
