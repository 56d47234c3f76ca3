/*
 * Boots a small scene around one ice machine and checks its slide-in, its switch and the freezing
 * that the switch's tap starts. The fixture's SetUp registers sounds and effects, then Build hands
 * a scene builder to the rig, boots it and connects the switch's tappable to the machine. Settings
 * such as canToggleOff are read while the builder runs, so a test sets them before Build. After
 * that a test taps or calls the machine directly, steps frames, and reads the result from node
 * rotations, lamp visibility, ice alpha, playing sounds and the IsOn and IsDone values.
 */
#include "food/TikoFoodGameIceMachine.h"

#include <gtest/gtest.h>

#include <string>

#include "FoodRig.h"
#include "input/VTappableCollider.h"
#include "platform/render/ParticleSystem.h"

using namespace FoodTest;
using Platform::Node;
using Platform::Vec2;
using Tiko::Food::TikoFoodGameIceMachine;

namespace {

// World position of the switch when the body stands at x = 0. Build shifts the switch with bodyX,
// so tapping here only hits it in tests that call Build without an argument.
constexpr Vec2 kSwitch{2, -1};
// A timer ends on the first frame past its length, so each drum turn may end a frame late.
constexpr int kFramesPerSecond = 32;
// Slack for whole freezings: four turns are 4 * 32 = 128 frames, and tests wait up to 136, which
// leaves room for a late frame at each turn and a few more.
constexpr int kLateFrames = 8;

// The template's setup runs after this function has returned, so `loop` is captured by value. The
// name matters as well, because Playing finds the effects by node name.
Platform::NodeTemplate Effect(const std::string& name, bool loop) {
    return {name, [loop](Node& n) {
                auto& ps = n.AddComponent<Platform::ParticleSystem>();
                ps.loop = loop;
                ps.duration = 0.2f;
                ps.rateOverTime = 50;
                ps.startLifetimeMin = ps.startLifetimeMax = 0.3f;
            }};
}

// Under "Food": the machine at the origin, its body (drum, lamps, switch, frost) in place; the switch is
// a tappable bound to ToggleSwitch, as the freezing page binds it.
class IceMachineTest : public FoodScene {
  protected:
    void SetUp() override {
        FoodScene::SetUp();
        // These names, and the particle ids below, must match the ones Build assigns to the
        // machine's sfx and particle fields.
        for (const char* s : {"switch_on", "switch_off", "hum", "ding"}) AddSound(s);
        particleTemplates = {{.particleTemplate = Effect("frost", true), .id = "frost", .initCount = 4},
                             {.particleTemplate = Effect("sparkle", false), .id = "sparkle"}};
    }

    void Build(float bodyX = 0) {
        food = [this, bodyX](Node& root, Node&) {
            Node& node = root.CreateChild("Machine");
            auto& m = node.AddComponent<TikoFoodGameIceMachine>();
            Node& body = node.CreateChild("Body");
            body.SetPosition({bodyX, 0, 0});
            m.body = &body;
            m.parentContent = &body.CreateChild("Drum");
            // SetPosition takes world coordinates, as the tests of Body().Position() rely on, so
            // bodyX is repeated here and for the switch. With bodyX = -8 the drum stands at x =
            // -8, right above the body, not at -16.
            m.parentContent->SetPosition({bodyX, 1, 0});
            auto renderer = [&body](const char* name) {
                return &body.CreateChild(name).AddComponent<Platform::SpriteRenderer>();
            };
            m.srOn = renderer("LampOn");
            m.srOff = renderer("LampOff");
            m.srIce = renderer("Ice");
            m.srSwitch = renderer("Switch");
            m.srSwitch->GetNode().SetPosition({bodyX + kSwitch.x, kSwitch.y, 0});
            m.srSwitch->GetNode().AddComponent<Platform::BoxCollider2D>();
            m.srSwitch->GetNode().AddComponent<Velto::TwoDee::VTappableCollider>();
            m.canToggleOff = canToggleOff;
            m.sfxSwitchOn = "switch_on";
            m.sfxSwitchOff = "switch_off";
            m.sfxFreezing = "hum";
            m.sfxDone = "ding";
            m.particleStartFreeze = "frost";
            m.particleDone = "sparkle";
        };
        Boot();
        // This wiring has to follow Boot, since the switch node and the controller's camera come
        // from the running scene.
        auto& tappable = *NodeAt("Food/Machine/Body/Switch").GetComponent<Velto::TwoDee::VTappableCollider>();
        tappable.InitTappable(Controller().renderCamera);
        tappable.OnEndInside += [this](const Platform::PointerEvent&) { Machine().ToggleSwitch(); };
        // Counts only changes to true, so the tests can tell one finished freezing from two.
        Machine().IsDone.Subscribe([this](bool done) { doneReports += done ? 1 : 0; });
    }

    TikoFoodGameIceMachine& Machine() const {
        return *NodeAt("Food/Machine").GetComponent<TikoFoodGameIceMachine>();
    }
    Node& Body() const { return NodeAt("Food/Machine/Body"); }
    Node& Part(const std::string& name) const { return NodeAt("Food/Machine/Body/" + name); }
    float IceAlpha() const { return Machine().srIce->color.a; }
    int Playing(const std::string& effect) const {
        int n = 0;
        // The search is asked to include inactive nodes, so the active check below is what keeps
        // idle effects out of the count.
        for (auto* ps : NodeAt("Particles").GetComponentsInChildren<Platform::ParticleSystem>(true))
            if (ps->GetNode().Name() == effect && ps->GetNode().ActiveInHierarchy() && ps->IsPlaying()) ++n;
        return n;
    }

    bool canToggleOff = false;
    int doneReports = 0;
};

}  // namespace

TEST_F(IceMachineTest, ShowSlidesTheBodyToTheMiddleThenPulses) {
    Build(-8);
    int arrivals = 0;
    Machine().Show(0.5f, 0.1f, [&] { ++arrivals; });
    // Three frames are 3/32 = 0.094 s, just short of the 0.1 s wait given to Show.
    Step(3);
    EXPECT_EQ(Body().Position().x, -8) << "still waiting";
    float x = -8;
    bool pulsed = false;
    // Runs for a second at most and stops on the frame the callback fires. Comparing each x with
    // the last one shows that the body never slides back on its way.
    for (int i = 0; i < kFramesPerSecond && arrivals == 0; ++i) {
        Step();
        EXPECT_GE(Body().Position().x, x);
        x = Body().Position().x;
    }
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(Body().Position(), (Platform::Vec3{0, 0, 0})) << "only x moves";
    // The pulse scales the machine's node, not the body that slid. It is over within these ten
    // frames, so its peak has to be caught on the way; the final scale alone would look the same
    // without a pulse.
    for (int i = 0; i < 10; ++i) {
        Step();
        pulsed = pulsed || NodeAt("Food/Machine").LocalScale().x > 1.01f;
    }
    EXPECT_TRUE(pulsed);
    EXPECT_TRUE(Near(NodeAt("Food/Machine").LocalScale().x, 1));
    EXPECT_EQ(arrivals, 1);
}

TEST_F(IceMachineTest, StartsOffThenATapOnTheSwitchFreezesForFourTurnsAndComesToRest) {
    Build();
    EXPECT_FALSE(Part("LampOn").ActiveSelf());
    EXPECT_TRUE(Part("LampOff").ActiveSelf());
    EXPECT_FALSE(Part("Ice").ActiveSelf());

    Tap(kSwitch);
    EXPECT_TRUE(Machine().IsOn.Value());
    EXPECT_TRUE(Machine().srSwitch->flipX);
    EXPECT_TRUE(Part("LampOn").ActiveSelf());
    EXPECT_FALSE(Part("LampOff").ActiveSelf());
    EXPECT_TRUE(Sfx().IsSoundPlaying("switch_on"));
    EXPECT_TRUE(Machine().IsFreezing());
    EXPECT_TRUE(Part("Ice").ActiveSelf());

    bool shook = false;
    float lastAlpha = 0;
    // Stops after 126 frames, two short of four full seconds, so that the fourth turn is sure to
    // be unfinished when the loop ends.
    for (int i = 0; i < 4 * kFramesPerSecond - 2; ++i) {
        Step();
        shook = shook || Body().LocalRotation() != 0;
        EXPECT_GE(IceAlpha(), lastAlpha);
        lastAlpha = IceAlpha();
        // At i = 16 seventeen frames have passed. An even turn per second would then stand at
        // 17/32 * 360 = 191 degrees, which explains the tolerance of 12 around 180.
        if (i == kFramesPerSecond / 2) {
            EXPECT_TRUE(Near(Part("Drum").LocalRotation(), 180, 12)) << "half a turn in half a second";
            EXPECT_TRUE(Sfx().IsSoundPlaying("hum"));
            EXPECT_GE(Playing("frost"), 1);
        }
        // Three turns take 96 frames; with the slack this looks at i = 104, where the ice must
        // already be fully opaque although the drum still turns.
        if (i == 3 * kFramesPerSecond + kLateFrames) {
            EXPECT_EQ(IceAlpha(), 1) << "frosted after three turns";
        }
    }
    EXPECT_TRUE(shook);
    EXPECT_FALSE(Machine().IsDone.Value()) << "a fourth turn is still going";
    EXPECT_EQ(Machine().FreezeCounter(), 3);

    // Leaves on the very frame that reports done, so the checks below see the rest pose, the sound
    // and the sparkle as they are at that moment.
    for (int i = 0; i < kLateFrames && !Machine().IsDone.Value(); ++i) Step();
    EXPECT_TRUE(Machine().IsDone.Value());
    EXPECT_EQ(Machine().FreezeCounter(), 4);
    EXPECT_FALSE(Machine().IsFreezing());
    EXPECT_EQ(Part("Drum").LocalRotation(), 0) << "upright";
    EXPECT_EQ(Body().LocalRotation(), 0);
    EXPECT_EQ(IceAlpha(), 1);
    EXPECT_TRUE(Sfx().IsSoundPlaying("ding"));
    EXPECT_EQ(Playing("sparkle"), 1);
    // The start effects are checked one frame after the end, not on the same frame as the rest.
    Step();
    EXPECT_EQ(Playing("frost"), 0) << "every start effect ends with the freezing";

    // One more second would reveal a shake or turn that had outlived the freezing, or a second
    // done report.
    Step(kFramesPerSecond);
    EXPECT_EQ(Body().LocalRotation(), 0) << "no shake left running";
    EXPECT_EQ(Part("Drum").LocalRotation(), 0);
    EXPECT_EQ(doneReports, 1);
}

TEST_F(IceMachineTest, ASecondTapWhileFreezingDoesNothing) {
    Build();
    Tap(kSwitch);
    Step(12);  // the switch sound is over
    ASSERT_FALSE(Sfx().IsSoundPlaying("switch_on"));
    const float drum = Part("Drum").LocalRotation();
    Tap(kSwitch);
    EXPECT_TRUE(Machine().IsOn.Value());
    EXPECT_FALSE(Sfx().IsSoundPlaying("switch_off"));
    EXPECT_FALSE(Sfx().IsSoundPlaying("switch_on"));
    // About 12 frames in, the drum stands near 135 degrees. Going on adds to that, while a
    // restarted turn would fall back close to zero.
    Step();
    EXPECT_GT(Part("Drum").LocalRotation(), drum) << "the turn goes on, not from the start";
    // 136 frames are also long enough for a freezing started by the second tap to finish, so a
    // count of one rules that out too.
    Step(4 * kFramesPerSecond + kLateFrames);
    EXPECT_EQ(doneReports, 1);
}

TEST_F(IceMachineTest, SwitchingOffAndOnAgainNeverStartsASecondFreezing) {
    canToggleOff = true;
    Build();
    Tap(kSwitch);
    Step(kFramesPerSecond / 2);
    Tap(kSwitch);
    EXPECT_FALSE(Machine().IsOn.Value());
    EXPECT_TRUE(Sfx().IsSoundPlaying("switch_off"));
    EXPECT_TRUE(Part("LampOff").ActiveSelf());
    EXPECT_FALSE(Machine().srSwitch->flipX);
    Step();
    // Switching off does not stop the freezing: the angle is read while the machine is off and
    // must have grown after it is on again.
    const float drum = Part("Drum").LocalRotation();
    Tap(kSwitch);
    EXPECT_TRUE(Machine().IsOn.Value());
    Step();
    EXPECT_GT(Part("Drum").LocalRotation(), drum) << "the drum is not sent back to the start of a turn";

    Step(4 * kFramesPerSecond + kLateFrames);
    ASSERT_EQ(doneReports, 1);
    // Off and on again after the end: the switch still works, but ToggleSwitch must not begin
    // another freezing.
    Tap(kSwitch);
    Tap(kSwitch);
    EXPECT_TRUE(Machine().IsOn.Value());
    EXPECT_FALSE(Machine().IsFreezing()) << "a machine freezes once";
    Step(2 * kFramesPerSecond);
    EXPECT_EQ(doneReports, 1);
}

TEST_F(IceMachineTest, SwitchingToTheStateItIsInPlaysNoSound) {
    Build();
    Machine().Switch(true);
    EXPECT_TRUE(Sfx().IsSoundPlaying("switch_on"));
    EXPECT_FALSE(Machine().IsFreezing()) << "only the switch's tap starts the freezing";
    // The first sound has to be over, or a wrongly repeated one could not be told from it.
    Step(20);
    ASSERT_FALSE(Sfx().IsSoundPlaying("switch_on"));
    int changes = 0;
    // Subscribed after the first switch. The count of zero below also relies on Subscribe not
    // reporting the current value by itself.
    Machine().IsOn.Subscribe([&](bool) { ++changes; });
    Machine().Switch(true);
    EXPECT_FALSE(Sfx().IsSoundPlaying("switch_on"));
    EXPECT_EQ(changes, 0);
    // canToggleOff is still false here, so that setting holds back the switch's tap and not a
    // direct call to Switch.
    Machine().Switch(false);
    EXPECT_TRUE(Sfx().IsSoundPlaying("switch_off"));
    EXPECT_EQ(changes, 1);
}

TEST_F(IceMachineTest, AFreezeAfterTheFreezingRunsOneTurn) {
    Build();
    Tap(kSwitch);
    Step(4 * kFramesPerSecond + kLateFrames);
    ASSERT_TRUE(Machine().IsDone.Value());
    int ends = 0;
    // Called directly, Freeze makes a single turn and then runs its callback. The counter goes on
    // from 4 to 5 instead of starting over.
    Machine().Freeze([&] { ++ends; });
    Step(kFramesPerSecond + 2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Machine().FreezeCounter(), 5);
    EXPECT_EQ(Part("Drum").LocalRotation(), 0);
    EXPECT_EQ(doneReports, 1) << "only the switch's freezing reports done";
}
