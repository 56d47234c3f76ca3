/*
 * Exercises the motions a food object can run: moves, entrances, pulses, shakes and value lerps,
 * with their callbacks. The fixture places one object, subscribes to its move events and records
 * them in a list, to which tests add their own completion marks. Frames last 1/32 of a second, so
 * durations translate into exact step counts, and the tests check positions and callback order
 * after them. Particular care goes to motions that are replaced or restarted from inside a
 * callback.
 */
#include "food/TikoFoodGameElementBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FoodRig.h"
#include "tween/Timing.h"

using namespace FoodTest;
using Platform::Vec2;
using Tiko::Food::TikoFoodGameElementBase;
using MoveData = TikoFoodGameElementBase::MoveData;

namespace {

constexpr Vec2 kHome{2, 1};

// One food object at (2, 1, 3) under the driven root, writing down its move callbacks.
class ElementTest : public FoodScene {
  protected:
    void SetUp() override {
        FoodScene::SetUp();
        food = [](Platform::Node& root, Platform::Node&) {
            Platform::Node& node = root.CreateChild("Scoop");
            node.SetPosition({kHome.x, kHome.y, 3});
            node.AddComponent<TikoFoodGameElementBase>();
        };
        Boot();
        // Subscribed after Boot, because the object is looked up in the built scene.
        Scoop().OnMoveStart += [this] { events.push_back("start"); };
        Scoop().OnMoveEnd += [this] { events.push_back("end"); };
        Scoop().OnMoving += [this] { ++movingSteps; };
    }
    TikoFoodGameElementBase& Scoop() const {
        return *NodeAt("Food/Scoop").GetComponent<TikoFoodGameElementBase>();
    }
    Platform::Vec3 Pos() const { return NodeAt("Food/Scoop").Position(); }
    float Scale() const { return NodeAt("Food/Scoop").LocalScale().x; }
    // Takes the text by value, so the returned callback stays valid after the call that made it.
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }

    Log events;
    int movingSteps = 0;
};

}  // namespace

TEST_F(ElementTest, ADelayedMoveWaitsWhereItIsThenEndsExactlyOnTheTarget) {
    MoveData data(0.5f, Note("done"));
    data.Delay = 1;
    std::vector<float> progress;
    data.OnProgress = [&](float t) { progress.push_back(t); };
    // One second of delay plus half a second of moving makes 48 frames, split below into 32 and
    // 16.
    Scoop().Move(Vec2{-3, -2}, data);
    EXPECT_EQ(events, (Log{"start"})) << "raised at the call, not after the delay";
    Step(32);  // one second, exactly
    EXPECT_EQ(Pos(), (Platform::Vec3{kHome.x, kHome.y, 3}));
    EXPECT_EQ(movingSteps, 0);
    Step(16);  // and half a second more
    EXPECT_EQ(Pos(), (Platform::Vec3{-3, -2, 3})) << "on the target, the depth kept";
    Step();
    EXPECT_EQ(events, (Log{"start", "done", "end"}));
    EXPECT_FALSE(Scoop().IsMoving());
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1);
    // OnMoving and the move's own OnProgress are raised equally often, and neither during the
    // delay.
    EXPECT_EQ(movingSteps, static_cast<int>(progress.size()));
    Step(10);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(ElementTest, TheDefaultPathBendsUpwardsOnItsWay) {
    Scoop().Move(Vec2{kHome.x + 4, kHome.y}, Note("done"));
    float highest = kHome.y;
    // Twenty frames, or 0.625 seconds, outlast the default move, so the loop sees the whole arc
    // and the object ends on its target.
    for (int i = 0; i < 20; ++i) {
        Step();
        highest = std::max(highest, Pos().y);
    }
    EXPECT_GT(highest, kHome.y + 0.5f) << "the control point is lifted by two units";
    EXPECT_EQ(Pos().XY(), (Vec2{kHome.x + 4, kHome.y}));
}

TEST_F(ElementTest, ANewMoveTurnsFromWhereTheObjectIsAndTheFirstNeverEnds) {
    Scoop().Move(Vec2{6, 1}, Note("first"));
    Step(8);
    const Vec2 midway = Pos().XY();
    Scoop().Move(Vec2{2, -4}, Note("second"));
    Step();
    // A single frame covers little ground from the midway point, whereas restarting at the first
    // start would show up as a larger jump.
    EXPECT_LT(Vec2::Distance(Pos().XY(), midway), 0.5f) << "no jump back to the first start";
    Step(20);
    EXPECT_EQ(Pos().XY(), (Vec2{2, -4}));
    // Both moves report a start, but the replaced one reports neither its completion nor an end.
    EXPECT_EQ(events, (Log{"start", "start", "second", "end"}));
}

TEST_F(ElementTest, AMoveReplacedFromItsOwnProgressStopsAtOnce) {
    MoveData first(0.5f, Note("first"));
    first.OnProgress = [this](float t) {
        // The new move adds its own "start", which makes the size 2, so this condition holds once
        // and the replacement is not repeated.
        if (t > 0.5f && events.size() == 1) Scoop().Move(Vec2{-4, 0}, Note("second"));
    };
    Scoop().Move(Vec2{6, 1}, first);
    Step(40);
    EXPECT_EQ(Pos().XY(), (Vec2{-4, 0}));
    EXPECT_EQ(events, (Log{"start", "start", "second", "end"}));
}

TEST_F(ElementTest, EndCallbacksMayStartTheNextMotionOfTheSameKind) {
    Scoop().Move(Vec2{4, 1}, [this] {
        events.push_back("there");
        Scoop().MoveBackToInitPos(Note("home"));
    });
    int pulses = 0;
    // Held in a named std::function so that it can pass itself on. Pulses 1 and 2 start another
    // and the third stops, leaving the count at 3.
    std::function<void()> again = [&] {
        if (++pulses < 3) Scoop().Pulse(1, again);
    };
    Scoop().Pulse(1, again);
    Log lerps;
    Scoop().Lerp(0, 1, Velto::Tween::Timing(0.25f), nullptr, [&] {
        lerps.push_back("one");
        Scoop().Lerp(1, 0, Velto::Tween::Timing(0.25f), nullptr, [&] { lerps.push_back("two"); });
    });
    Step(60);
    // A move's completion callback runs before its end event, so the second "start" is logged
    // ahead of the first "end".
    EXPECT_EQ(events, (Log{"start", "there", "start", "end", "home", "end"}));
    EXPECT_EQ(Pos().XY(), kHome);
    EXPECT_EQ(pulses, 3);
    EXPECT_EQ(lerps, (Log{"one", "two"}));
    EXPECT_FALSE(Scoop().IsMoving() || Scoop().IsPulsing() || Scoop().IsLerping());
}

TEST_F(ElementTest, AnEntranceJumpsToTheOffsetAndGlidesHome) {
    Scoop().MoveToInitPos({0, -5}, MoveData(0.5f, Note("home")));
    // The jump happens within the call, before any frame: from y = 1 with an offset of -5 to y =
    // -4.
    EXPECT_EQ(Pos(), (Platform::Vec3{kHome.x, kHome.y - 5, 3}));
    Step();
    EXPECT_LT(Pos().y, kHome.y - 4);
    Step(16);
    EXPECT_EQ(Pos(), (Platform::Vec3{kHome.x, kHome.y, 3}));
    EXPECT_EQ(events, (Log{"start", "home", "end"}));
}

TEST_F(ElementTest, APulseOnEndFollowsTheArrival) {
    MoveData data;
    data.ShouldPulseOnEnd = true;
    // Starts at 0 so that the value 1 below also proves that the callback ran.
    float scaleAtArrival = 0;
    data.OnDone = [&] { scaleAtArrival = Scale(); };
    Scoop().Move(Vec2{0, 0}, data);
    // Half a second of moving and one frame more, by which time the pulse has begun.
    Step(17);
    EXPECT_EQ(events, (Log{"start", "end"}));
    EXPECT_EQ(scaleAtArrival, 1) << "OnDone comes at the arrival, before the pulse";
    EXPECT_TRUE(Scoop().IsPulsing());
    float peak = 1;
    for (int i = 0; i < 16; ++i) {
        Step();
        peak = std::max(peak, Scale());
    }
    EXPECT_NEAR(peak, 1.05f, 0.005f);
    EXPECT_FALSE(Scoop().IsPulsing()) << "one pulse";
    EXPECT_EQ(Scale(), 1);
}

TEST_F(ElementTest, ShakeRotateSwingsBothWaysAndEndsUpright) {
    int done = 0;
    Velto::Tween::VTweenFactory::ShakeRotateOptions options;
    options.Rotation = 8;
    options.Count = 2;
    Scoop().ShakeRotate(options, [&] { ++done; });
    // The extremes are collected frame by frame, since the swing ends at 0 and its end state alone
    // would say nothing about the angles reached.
    float low = 0;
    float high = 0;
    for (int i = 0; i < 40; ++i) {
        Step();
        low = std::min(low, NodeAt("Food/Scoop").LocalRotation());
        high = std::max(high, NodeAt("Food/Scoop").LocalRotation());
    }
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(low, -8, 1);
    EXPECT_NEAR(high, 8, 1);
    EXPECT_EQ(NodeAt("Food/Scoop").LocalRotation(), 0);
}

TEST_F(ElementTest, ALerpReportsItsValuesAndANewOneDropsTheOldEnd) {
    Log lerp;
    std::vector<float> values;
    Scoop().Lerp(
        0, 10, Velto::Tween::Timing(0.25f), [&](float v) { values.push_back(v); },
        [&] { lerp.push_back("old done"); }, [&] { lerp.push_back("old start"); });
    // Three of the eight frames that a quarter of a second takes, so the first lerp is still
    // running when it is replaced.
    Step(3);
    Scoop().Lerp(
        5, 6, Velto::Tween::Timing(0.25f), [&](float v) { values.push_back(v); },
        [&] { lerp.push_back("done"); }, [&] { lerp.push_back("start"); });
    // Drops what the first lerp reported, so the first value checked below belongs to the second
    // one.
    values.clear();
    Step(20);
    EXPECT_EQ(lerp, (Log{"old start", "start", "done"}));
    ASSERT_FALSE(values.empty());
    EXPECT_GT(values.front(), 5);
    EXPECT_EQ(values.back(), 6);
}
