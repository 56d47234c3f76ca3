/*
 * Drives the rolling pin, the dough beneath it and the peel through simulated touches and stepped
 * frames, checking pictures, positions, scale, sounds and callbacks. SetUp stores a scene builder
 * and then boots it, after which the helpers look the components up by node path. Dragging the pin
 * is what advances the dough: rolled time runs through breaths, a finished breath brings the next
 * picture, and the breath under the last picture reports the dough done. Hold, Roll and Release
 * share the finger position and belong in that order. Frame counts assume about thirty frames a
 * second.
 */
#include "food/TikoFoodGameRollingPin.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "FoodRig.h"
#include "food/TikoFoodGameDough.h"
#include "food/TikoFoodGameDoughPeel.h"
#include "input/VDraggable.h"
#include "platform/render/ParticleSystem.h"

using namespace FoodTest;
using Platform::Node;
using Platform::Vec2;
using Tiko::Food::TikoFoodGameDough;
using Tiko::Food::TikoFoodGameDoughPeel;
using Tiko::Food::TikoFoodGameRollingPin;

namespace {

constexpr Vec2 kPin{3, 0};
constexpr float kTop = 2;
constexpr float kBottom = -2;
constexpr Vec2 kPeel{-8, -3};
// One breath: half a swing in, two swings of a quarter second, half a swing out (three quarters of a
// second, give or take a frame at each end of a swing).
constexpr int kBreathAtLeast = 22;
// Three quarters of a second is 22.5 frames at thirty a second, so 22 and 30 bracket it. A check
// for at least 22 also rejects the -1 of RollUntil.
constexpr int kBreathAtMost = 30;

std::shared_ptr<Platform::Sprite> Named(const std::string& name) {
    auto s = SpriteOfUnits(2, 1);
    s->name = name;
    return s;
}

// A dough of three pictures at the origin, the pin over it rolling between y -2 and 2, a peel at
// the lower left.
class RollTest : public FoodScene {
  protected:
    void SetUp() override {
        FoodScene::SetUp();
        // These names must match the sfx fields set on the components below and the names given to
        // IsSoundPlaying.
        for (const char* s : {"roll", "flatter", "rolled", "swoosh"}) AddSound(s);
        particleTemplates = {{.particleTemplate = {"puff",
                                                   [](Node& n) {
                                                       auto& ps = n.AddComponent<Platform::ParticleSystem>();
                                                       ps.duration = 0.2f;
                                                       ps.rateOverTime = 50;
                                                       ps.startLifetimeMin = ps.startLifetimeMax = 0.3f;
                                                   }},
                              .id = "puff",
                              .cloneWhenEmpty = true}};
        // Only stored here; the nodes exist once Boot has run. Their names matter, as the helpers
        // find them by paths such as Food/Pin.
        food = [](Node& root, Node&) {
            Node& doughNode = root.CreateChild("Dough");
            doughNode.AddComponent<Platform::SpriteRenderer>();
            auto& dough = doughNode.AddComponent<TikoFoodGameDough>();
            dough.sprites = {Named("dough_1"), Named("dough_2"), Named("dough_3")};
            dough.sprBaked = Named("baked");
            // Two pulses of 0.25 seconds plus half a swing in and out give 0.125 + 0.5 + 0.125 =
            // 0.75 seconds a breath. A change to count or duration needs new values for
            // kBreathAtLeast and kBreathAtMost.
            dough.pulseCount = 2;
            dough.pulseDuration = Velto::RangeData(0.25f);
            dough.pulseDeltaScale = Velto::RangeData(0.1f);
            dough.particleNextSprite = "puff";
            dough.sfxNextSprite = "flatter";
            dough.sfxRollDone = "rolled";

            Node& pinNode = root.CreateChild("Pin");
            pinNode.SetPosition({kPin.x, kPin.y, 0});
            pinNode.AddComponent<Platform::SpriteRenderer>();
            pinNode.AddComponent<Platform::BoxCollider2D>().size = {6, 1};
            pinNode.AddComponent<Velto::TwoDee::VDraggable>();
            auto& pin = pinNode.AddComponent<TikoFoodGameRollingPin>();
            pin.rollSprites = {Named("pin_1"), Named("pin_2"), Named("pin_3")};
            pin.topLimit = &root.CreateChild("Top");
            pin.topLimit->SetPosition({0, kTop, 0});
            pin.bottomLimit = &root.CreateChild("Bottom");
            pin.bottomLimit->SetPosition({0, kBottom, 0});
            pin.rollableObj = &doughNode;
            pin.sfxRolling = "roll";

            Node& peelNode = root.CreateChild("Peel");
            peelNode.SetPosition({kPeel.x, kPeel.y, 0});
            auto& peel = peelNode.AddComponent<TikoFoodGameDoughPeel>();
            peel.dough = &doughNode;
            peel.sfxPaddleDone = "swoosh";
        };
        Boot();
    }

    TikoFoodGameRollingPin& Pin() const { return *NodeAt("Food/Pin").GetComponent<TikoFoodGameRollingPin>(); }
    TikoFoodGameDough& Dough() const { return *NodeAt("Food/Dough").GetComponent<TikoFoodGameDough>(); }
    TikoFoodGameDoughPeel& Peel() const { return *NodeAt("Food/Peel").GetComponent<TikoFoodGameDoughPeel>(); }
    Vec2 PinPos() const { return NodeAt("Food/Pin").Position().XY(); }
    float DoughScale() const { return NodeAt("Food/Dough").LocalScale().x; }
    std::string DoughPicture() const {
        return Dough().GetComponent<Platform::SpriteRenderer>()->sprite->name;
    }
    std::string PinPicture() const {
        auto& s = NodeAt("Food/Pin").GetComponent<Platform::SpriteRenderer>()->sprite;
        return s ? s->name : "";
    }

    /// Takes the pin by its middle.
    void Hold() {
        Down(PinPos());
        // Kept in finger because Roll and Release carry on from it. With the pin at y 0 this is
        // 0.25, so the first move of Roll goes down to -0.25.
        finger = PinPos() + Vec2{0, 0.25f};
        Move(finger);
    }
    /// Frames of rolling up and down by half a unit, one move a frame.
    void Roll(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            // A quarter unit either way stays well inside the limits of -2 and 2, so the pin
            // really moves instead of resting against a limit.
            finger.y = (finger.y > 0) ? -0.25f : 0.25f;
            Move(finger);
        }
    }
    void Release() { Up(finger); }
    /// Frames of rolling until cond holds; the count, or -1 when it never does within limit.
    int RollUntil(const std::function<bool()>& cond, int limit = 2 * kBreathAtMost) {
        for (int i = 0; i < limit; ++i) {
            // Checked before rolling, so a condition that already holds returns 0 and the count is
            // the frames really rolled; the check after the loop covers the last of them.
            if (cond()) return i;
            Roll(1);
        }
        return cond() ? limit : -1;
    }

    Vec2 finger{0, 0};
};

}  // namespace

TEST_F(RollTest, ThePinStaysBetweenItsLimitsAndNeverMovesSideways) {
    Hold();
    Step();
    Move({-5, 9});
    EXPECT_TRUE(Near(PinPos().y, kTop));
    EXPECT_TRUE(Near(PinPos().x, kPin.x));
    Step();
    Move({7, -9});
    EXPECT_TRUE(Near(PinPos().y, kBottom));
    EXPECT_TRUE(Near(PinPos().x, kPin.x));
    Step();
    // Back within the limits the pin takes the finger's own y, because it was gripped at its
    // middle; overshooting a limit leaves no offset behind.
    Move({0, 1});
    EXPECT_TRUE(Near(PinPos().y, 1));
    EXPECT_TRUE(Sfx().IsSoundPlaying("roll"));
    Release();
}

TEST_F(RollTest, ThePinsPictureTurnsEveryTenthOfASecondOfRolling) {
    Hold();
    Roll(2);  // with the first move, three frames: under a tenth of a second
    EXPECT_EQ(Pin().CurSprite(), 0);
    Roll(1);
    EXPECT_EQ(Pin().CurSprite(), 1);
    EXPECT_EQ(PinPicture(), "pin_2");
    Release();
    Step(20);
    EXPECT_EQ(Pin().CurSprite(), 1) << "only dragging turns it";
}

TEST_F(RollTest, StoppingMidBreathResetsTheScaleAndRollingAgainGoesOnWithTheSameBreath) {
    Hold();
    // Ten frames are less than half of a breath, which leaves it unfinished when the pin is let
    // go.
    Roll(10);
    ASSERT_TRUE(Dough().IsBreathing());
    EXPECT_FALSE(Near(DoughScale(), 1, 0.01f));
    Release();
    EXPECT_TRUE(Near(DoughScale(), 1));
    Step(40);
    EXPECT_TRUE(Near(DoughScale(), 1)) << "the dough breathes only while rolled";
    EXPECT_TRUE(Dough().IsBreathing());
    EXPECT_EQ(Dough().CurSprite(), 0);

    Hold();
    const int rest = RollUntil([&] { return Dough().CurSprite() == 1; });
    EXPECT_GT(rest, 0);
    // About 12 of the 22 or more frames remain after the first ten. A breath begun afresh would
    // need at least 22.
    EXPECT_LT(rest, kBreathAtLeast) << "the rest of the first breath finished it";
    EXPECT_EQ(DoughPicture(), "dough_2");
}

TEST_F(RollTest, WithThreePicturesTheDoughIsDoneAfterTheThirdBreathNotTheSecond) {
    int doneReports = 0;
    Dough().IsDone.Subscribe([&](bool done) { doneReports += done ? 1 : 0; });
    Hold();
    EXPECT_GE(RollUntil([&] { return DoughPicture() == "dough_2"; }), kBreathAtLeast);
    EXPECT_TRUE(Sfx().IsSoundPlaying("flatter"));
    EXPECT_GE(RollUntil([&] { return DoughPicture() == "dough_3"; }), kBreathAtLeast);
    EXPECT_FALSE(Dough().IsDone.Value()) << "the last picture shows after the second breath";
    EXPECT_FALSE(Sfx().IsSoundPlaying("rolled"));
    EXPECT_GE(RollUntil([&] { return Dough().IsDone.Value(); }), kBreathAtLeast);
    EXPECT_EQ(doneReports, 1);
    EXPECT_EQ(DoughPicture(), "dough_3");
    EXPECT_TRUE(Sfx().IsSoundPlaying("rolled"));
    // Ninety frames are time for three more breaths, yet the finish must not be reported again.
    Roll(3 * kBreathAtMost);
    EXPECT_EQ(doneReports, 1);
    Release();
}

TEST_F(RollTest, ADonePinNoLongerMovesOrRolls) {
    // Set by hand before the pin is touched; the thirty frames of rolling would otherwise complete
    // a breath and turn both pictures.
    Pin().IsDone.Next(true);
    Hold();
    Roll(kBreathAtMost);
    EXPECT_TRUE(Near(PinPos().y, kPin.y));
    EXPECT_EQ(Dough().CurSprite(), 0);
    EXPECT_EQ(Pin().CurSprite(), 0);
    Release();
}

TEST_F(RollTest, ForceDoneShowsTheLastPictureSilentlyAndBakingShowsTheBakedOne) {
    Dough().ForceDone();
    EXPECT_TRUE(Dough().IsDone.Value());
    EXPECT_EQ(DoughPicture(), "dough_3");
    EXPECT_EQ(Dough().CurSprite(), 2);
    EXPECT_FALSE(Sfx().IsSoundPlaying("rolled"));
    Dough().SetBaked();
    EXPECT_EQ(DoughPicture(), "baked");
}

TEST_F(RollTest, PaddlingTwiceStartsOneMoveThatTakesTheDoughOn) {
    int done = 0;
    Peel().Paddle([&] { ++done; });
    Step(16);
    const Vec2 halfWay = NodeAt("Food/Peel").Position().XY();
    // This second call comes mid-move and must be dropped: had its callback run too, done would
    // end at 11 instead of 1.
    Peel().Paddle([&] { done += 10; });
    EXPECT_TRUE(Peel().IsPaddling);
    // The dough moves meanwhile; the peel goes where it is now.
    NodeAt("Food/Dough").SetPosition({1, 1, 0});
    // 16 + 40 = 56 frames are still short of two seconds; the ten after that make 66 and pass it.
    Step(40);
    EXPECT_EQ(done, 0) << "the move takes two seconds";
    // Farther from the start than at the second call, so that call did not send the peel back.
    EXPECT_GT(Vec2::Distance(NodeAt("Food/Peel").Position().XY(), kPeel), Vec2::Distance(halfWay, kPeel));
    Step(10);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Peel().IsPaddling);
    EXPECT_TRUE(Near(NodeAt("Food/Peel").Position().x, 1));
    EXPECT_TRUE(Near(NodeAt("Food/Peel").Position().y, 1));
    EXPECT_EQ(app->GetWorld().Find("Food/Dough"), nullptr) << "the dough is not at its old place any more";
    ASSERT_NE(NodeAt("Food/Peel").Find("Dough"), nullptr);
    EXPECT_TRUE(Near(NodeAt("Food/Peel").Find("Dough")->Position().x, 1));
    EXPECT_TRUE(Sfx().IsSoundPlaying("swoosh"));
    EXPECT_TRUE(Peel().IsPulsing());
}
