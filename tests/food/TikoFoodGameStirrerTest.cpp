/*
 * Checks stirring: a finger drags a spoon or a whisk, and the mix they share advances through its
 * pictures while that goes on. The fixture builds one mix and two stirrers that point to it, and
 * Start boots the scene and counts their start and done events. Tests press and drag through
 * BeginStir, let time pass with Run, and then read the mix, the tool and the counters. Two done
 * states matter and must not be confused: the mix is done when its last picture is reached, but a
 * stirrer dragged by a finger is done only when that finger lifts from a done mix.
 */
#include "food/TikoFoodGameStirrerBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FoodRig.h"
#include "food/TikoFoodGameCircularStirrer.h"
#include "food/TikoFoodGameCommonStirable.h"
#include "food/TikoFoodGameHorizontalStirrer.h"
#include "input/VDraggable.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

using namespace FoodTest;
using Platform::Node;
using Platform::Vec2;
using Tiko::Food::TikoFoodGameCircularStirrer;
using Tiko::Food::TikoFoodGameCommonStirable;
using Tiko::Food::TikoFoodGameHorizontalStirrer;
using Tiko::Food::TikoFoodGameStirrerBase;

namespace {

constexpr Vec2 kSpoon{0, -2};
constexpr Vec2 kWhisk{0, 2};

// A mix of four pictures at (0, -2), one second of stirring per step, turning 90 degrees a second while
// stirred. It is stirred by a spoon that turns about (0, -2) (touched within 1.5 units) or by a whisk at
// (0, 2) that slides between (-2, 2) and (2, 2) (touched within 3 units across, 1 up and down).
class StirTest : public FoodScene {
  protected:
    void SetUp() override {
        FoodScene::SetUp();
        for (const char* s : {"stir", "ding"}) AddSound(s);
        // A puff emits at once and its particles live for 0.3 seconds, far less than the second
        // between steps, so the puffs of two steps do not add up in Puffs().
        particleTemplates = {{.particleTemplate = {"puff",
                                                   [](Node& n) {
                                                       auto& ps = n.AddComponent<Platform::ParticleSystem>();
                                                       ps.duration = 0.2f;
                                                       ps.bursts = {{0, 4}};
                                                       ps.startLifetimeMin = ps.startLifetimeMax = 0.3f;
                                                   }},
                              .id = "puff",
                              .initCount = 3}};
        // The pictures are equal in size but are separate objects, so comparing pointers tells
        // which step is showing.
        for (int i = 0; i < 4; ++i) steps.push_back(SpriteOfUnits(2, 1));
        food = [this](Node& root, Node&) {
            Node& mixNode = root.CreateChild("Mix");
            mixNode.SetPosition({kSpoon.x, kSpoon.y, 0});
            // Starts partly transparent so that the rise to full opacity in the ForceDone test can
            // be seen.
            mixNode.AddComponent<Platform::SpriteRenderer>().color.a = 0.4f;
            auto& mix = mixNode.AddComponent<TikoFoodGameCommonStirable>();
            mix.spriteSteps = {steps.begin(), steps.end()};
            mix.durationStir = 1;
            mix.deltaRotationStir = 90;
            mix.materialStir = Platform::Material::Mixing;
            mix.particleStep = "puff";
            mix.sfxStir = "stir";
            mix.sfxDone = "ding";

            auto& spoon = MakeStirrer<TikoFoodGameCircularStirrer>(root, "Spoon", kSpoon, {3, 3}, mix);
            (void)spoon;
            auto& whisk = MakeStirrer<TikoFoodGameHorizontalStirrer>(root, "Whisk", kWhisk, {6, 2}, mix);
            whisk.stirLeftLimit = &root.CreateChild("Left");
            whisk.stirLeftLimit->SetPosition({-2, 2, 0});
            whisk.stirRightLimit = &root.CreateChild("Right");
            whisk.stirRightLimit->SetPosition({2, 2, 0});
        };
    }

    template <class T>
    static T& MakeStirrer(Node& root, const std::string& name, Vec2 at, Vec2 size,
                          TikoFoodGameCommonStirable& mix) {
        Node& node = root.CreateChild(name);
        node.SetPosition({at.x, at.y, 0});
        node.AddComponent<Platform::BoxCollider2D>().size = size;
        node.AddComponent<Velto::TwoDee::VDraggable>();
        auto& stirrer = node.AddComponent<T>();
        Node& tool = node.CreateChild("Tool");
        // The tool sits half a unit above the centre of its stirrer. This separates turning about
        // the stirrer's centre from turning about the tool's own position.
        tool.SetLocalPosition({0, 0.5f, 0});
        stirrer.tool = &tool.AddComponent<Platform::SpriteRenderer>();
        // Both stirrers work on the same mix, so progress made or forced through one is seen by
        // the other.
        stirrer.stirTarget = &mix;
        return stirrer;
    }

    // Kept apart from SetUp so that a test decides when the scene boots. The handlers are added
    // after that, as the stirrers do not exist earlier.
    void Start() {
        Boot();
        for (const char* name : {"Spoon", "Whisk"}) {
            Stirrer(name).OnStartStir += [this] { ++stirStarts; };
            // Counts notifications and ignores the value, so a stirrer that reports done twice is
            // counted twice.
            Stirrer(name).IsDone.Subscribe([this](bool) { ++stirrerDone; });
        }
    }

    TikoFoodGameCommonStirable& Mix() const {
        return *NodeAt("Food/Mix").GetComponent<TikoFoodGameCommonStirable>();
    }
    Platform::SpriteRenderer& MixPicture() const {
        return *NodeAt("Food/Mix").GetComponent<Platform::SpriteRenderer>();
    }
    TikoFoodGameStirrerBase& Stirrer(const std::string& name) const {
        return *NodeAt("Food/" + name).GetComponent<TikoFoodGameStirrerBase>();
    }
    Node& Tool(const std::string& name) const { return NodeAt("Food/" + name + "/Tool"); }
    // Counts puffs that are both active and playing, so the spare ones prepared in the pool are
    // left out.
    int Puffs() const {
        int n = 0;
        for (auto* ps : NodeAt("Particles").GetComponentsInChildren<Platform::ParticleSystem>(true))
            if (ps->GetNode().ActiveInHierarchy() && ps->IsPlaying()) ++n;
        return n;
    }

    // Pointer helpers in world units, through the scene camera.
    void Press(Vec2 w, int id = 0) { app->Events().PointerDown(id, CameraScreenOf(w)); }
    void Drag(Vec2 w, int id = 0) { app->Events().PointerMove(id, CameraScreenOf(w)); }
    void Lift(Vec2 w, int id = 0) { app->Events().PointerUp(id, CameraScreenOf(w)); }
    /// Presses at `at` and drags a little, so the finger is stirring and stays down.
    void BeginStir(Vec2 at, int id = 0) {
        Press(at, id);
        Drag(at + Vec2{0.5f, 0.5f}, id);
    }
    // Adding 0.5 before the cast rounds to the nearest whole step. A quotient of 28.8 gives 29,
    // where plain truncation would give 28 and let the clock fall behind.
    void Run(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }

    std::vector<std::shared_ptr<Platform::Sprite>> steps;
    int stirStarts = 0;
    int stirrerDone = 0;
};

}  // namespace

// Four pictures have three changes between them, hence three seconds. The checks stand about 0.1 s
// to either side of each change, so rounding to whole steps cannot tip them over.
TEST_F(StirTest, FourPicturesOfOneSecondEachAreStirredThroughInThreeSeconds) {
    Start();
    EXPECT_FALSE(NodeAt("Food/Mix").ActiveSelf()) << "the mix shows when stirring starts";
    BeginStir(kSpoon);
    EXPECT_EQ(stirStarts, 1);
    EXPECT_TRUE(NodeAt("Food/Mix").ActiveSelf());
    EXPECT_EQ(MixPicture().sprite, steps[0]);
    EXPECT_EQ(MixPicture().material, Platform::Material::Mixing);
    EXPECT_TRUE(Mix().IsStirring.Value());
    EXPECT_TRUE(Sfx().IsSoundPlaying("stir"));

    Run(0.9f);
    EXPECT_EQ(MixPicture().sprite, steps[0]);
    EXPECT_EQ(Puffs(), 0);
    // About 1.1 s in all: the first change has just happened and its puff is still playing.
    Run(0.2f);
    EXPECT_EQ(MixPicture().sprite, steps[1]);
    EXPECT_EQ(Puffs(), 1) << "a puff at each step on the way";
    EXPECT_TRUE(Sfx().IsSoundPlaying("stir"));
    Run(1.0f);
    EXPECT_EQ(MixPicture().sprite, steps[2]);
    Run(0.8f);  // 2.9 s in all
    EXPECT_FALSE(Mix().IsDone.Value());
    // About 3.2 s in all, past the third and last change. Steps count from 0, so the last one is
    // 3.
    Run(0.3f);
    EXPECT_TRUE(Mix().IsDone.Value());
    EXPECT_EQ(MixPicture().sprite, steps[3]);
    EXPECT_EQ(Mix().CurStep(), 3);
    EXPECT_TRUE(Sfx().IsSoundPlaying("ding"));
    EXPECT_FALSE(Mix().IsStepRunning());

    EXPECT_FALSE(Stirrer("Spoon").IsDone.Value()) << "not while the finger is still down";
    // Releasing is what turns a done mix into a done stirrer, and it also takes the mixing
    // material off the picture.
    Lift(kSpoon + Vec2{0.5f, 0.5f});
    EXPECT_TRUE(Stirrer("Spoon").IsDone.Value());
    EXPECT_EQ(stirrerDone, 1);
    EXPECT_EQ(MixPicture().material, Platform::Material::Normal);
}

TEST_F(StirTest, LiftingTheFingerLosesTheStepUnderWay) {
    Start();
    BeginStir(kSpoon);
    // Two full steps and half of the third. The half is what the release must throw away.
    Run(2.5f);
    ASSERT_EQ(Mix().CurStep(), 2);
    Lift(kSpoon);
    EXPECT_FALSE(Mix().IsStirring.Value());
    EXPECT_FALSE(Mix().IsStepRunning());
    EXPECT_EQ(MixPicture().material, Platform::Material::Normal);
    // The turning is not reset by a release, so the angle is remembered here and the second stir
    // is measured from it.
    const float turned = NodeAt("Food/Mix").LocalRotation();
    Run(1);
    EXPECT_EQ(NodeAt("Food/Mix").LocalRotation(), turned) << "the mix turns only while stirred";
    EXPECT_EQ(Mix().CurStep(), 2);

    // The half-finished third step starts anew: a whole second more.
    BeginStir(kSpoon);
    EXPECT_EQ(stirStarts, 2);
    Run(0.9f);
    EXPECT_FALSE(Mix().IsDone.Value());
    // 0.9 s at 90 degrees a second is 81 degrees. The tolerance of 3 degrees allows for a step's
    // worth of rounding.
    EXPECT_TRUE(Near(NodeAt("Food/Mix").LocalRotation() - turned, 81, 3));
    // Together 1.1 s since the new start. Had the lost half second been kept, the mix would have
    // been done after 0.5 s, and the check at 0.9 s would fail.
    Run(0.2f);
    EXPECT_TRUE(Mix().IsDone.Value());
    Lift(kSpoon);
    EXPECT_TRUE(Stirrer("Spoon").IsDone.Value());
}

TEST_F(StirTest, ADragOnADoneMixChangesNothingButStillCountsAsAStart) {
    Start();
    // Finishes the mix directly and not through the spoon, so the spoon itself is not done yet and
    // still accepts a drag.
    Mix().ForceDone();
    const float turned = NodeAt("Food/Mix").LocalRotation();
    BeginStir(kSpoon);
    EXPECT_EQ(stirStarts, 1);
    EXPECT_FALSE(Mix().IsStirring.Value());
    EXPECT_FALSE(Mix().IsStepRunning());
    EXPECT_EQ(MixPicture().material, Platform::Material::Normal);
    Run(1.5f);
    EXPECT_EQ(Mix().CurStep(), 3);
    EXPECT_EQ(NodeAt("Food/Mix").LocalRotation(), turned);
    EXPECT_FALSE(Stirrer("Spoon").IsDone.Value());
    Lift(kSpoon);
    EXPECT_TRUE(Stirrer("Spoon").IsDone.Value()) << "released on a done mix";
}

TEST_F(StirTest, ForceDoneShowsTheLastPictureAtFullOpacityWithItsSound) {
    Start();
    // Forcing the stirrer also forces its mix, which must become visible even though no stirring
    // ever activated it.
    Stirrer("Spoon").ForceDone();
    EXPECT_TRUE(Mix().IsDone.Value());
    EXPECT_TRUE(NodeAt("Food/Mix").ActiveSelf());
    EXPECT_EQ(MixPicture().sprite, steps[3]);
    EXPECT_EQ(MixPicture().color.a, 1);
    EXPECT_TRUE(Sfx().IsSoundPlaying("ding"));
    EXPECT_EQ(stirrerDone, 1);
    Stirrer("Spoon").ForceDone();
    // The value was true already, so this notification comes without a change. Listeners have to
    // cope with being told more than once.
    EXPECT_EQ(stirrerDone, 2) << "the stirrer says so again";
    EXPECT_TRUE(Mix().IsDone.Value());
}

TEST_F(StirTest, ADoneOrDisabledStirrerLeavesTheToolAlone) {
    Start();
    Stirrer("Spoon").SetIsDisabled(true);
    EXPECT_TRUE(Stirrer("Spoon").IsDisabled());
    BeginStir(kSpoon);
    // A working spoon would turn to 270 degrees here, as the pointing test shows, so an angle of 0
    // proves the drag was ignored.
    Drag(kSpoon + Vec2{1, 0});
    Lift(kSpoon + Vec2{1, 0});
    EXPECT_EQ(stirStarts, 0);
    EXPECT_EQ(Tool("Spoon").Rotation(), 0);
    EXPECT_FALSE(NodeAt("Food/Mix").ActiveSelf());

    // Enabled again first, so that the second half tests the done state alone.
    Stirrer("Spoon").SetIsDisabled(false);
    Stirrer("Spoon").ForceDone();
    BeginStir(kSpoon);
    Drag(kSpoon + Vec2{1, 0});
    EXPECT_EQ(Tool("Spoon").Rotation(), 0) << "a done stirrer stays where it is";
    Lift(kSpoon + Vec2{1, 0});
}

TEST_F(StirTest, TheSpoonPointsAtTheFinger) {
    struct Case {
        Vec2 offset;
        float degrees;
    };
    // Angles run counterclockwise from straight up and are measured from the stirrer's centre.
    // With the finger at (-1, 0) that gives 90; measured from the tool, half a unit higher, it
    // would be about 117.
    const std::vector<Case> cases{{{0, 1}, 0}, {{-1, 1}, 45}, {{-1, 0}, 90}, {{0, -1}, 180}, {{1, 0}, 270}};
    Start();
    // This leaves the finger to the right of the centre, which is 270 degrees, so even the first
    // case, 0, needs a real turn.
    BeginStir(kSpoon + Vec2{0, -0.5f});
    for (const Case& c : cases) {
        Drag(kSpoon + c.offset);
        EXPECT_TRUE(Near(Tool("Spoon").Rotation(), c.degrees, 0.01f)) << c.offset.x << ", " << c.offset.y;
    }
    EXPECT_EQ(Tool("Spoon").Position().XY(), (kSpoon + Vec2{0, 0.5f})) << "it turns where it is";
    Lift(kSpoon);
}

TEST_F(StirTest, TheWhiskSlidesBetweenItsLimitsAndTiltsTowardsThem) {
    struct Case {
        float fingerX;
        float x;
        float degrees;
    };
    // The finger's x is held between the limits -2 and 2, and the tilt is -2.5 degrees for each
    // unit from the middle: x = 1 gives -2.5, and a finger at 9 gives x = 2 and -5.
    const std::vector<Case> cases{{-6, -2, 5}, {-2, -2, 5}, {0, 0, 0}, {1, 1, -2.5f}, {2, 2, -5}, {9, 2, -5}};
    Start();
    BeginStir(kWhisk);
    const float y = Tool("Whisk").Position().y;
    for (const Case& c : cases) {
        // A height of 3.5 is above the whisk's touch area, which ends at 3. A drag that began
        // inside it must carry on outside.
        Drag({c.fingerX, 3.5f});
        EXPECT_TRUE(Near(Tool("Whisk").Position().x, c.x, 1e-3f)) << c.fingerX;
        EXPECT_TRUE(Near(Tool("Whisk").LocalRotation(), c.degrees, 0.01f)) << c.fingerX;
        EXPECT_EQ(Tool("Whisk").Position().y, y) << "never follows the finger up and down";
    }
    Lift({2, 3.5f});
}

TEST_F(StirTest, ASecondFingerRestingOnTheScreenDoesNotBreakTheStirring) {
    Start();
    Press({5, 0}, 1);  // resting on the table
    BeginStir(kSpoon, 0);
    Press(kSpoon, 2);  // and a tap on the spoon by another finger
    Lift(kSpoon, 2);
    // Longer than the three seconds needed. If the tap's release had ended the stirring, the mix
    // would not get this far.
    Run(3.2f);
    EXPECT_TRUE(Mix().IsDone.Value());
    EXPECT_EQ(stirStarts, 1);
    Lift(kSpoon, 0);
    EXPECT_TRUE(Stirrer("Spoon").IsDone.Value());
    Lift({5, 0}, 1);
}
