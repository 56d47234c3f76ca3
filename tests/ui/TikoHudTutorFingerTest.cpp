/*
 * Runs a tutorial finger's motions through an app's frame loop and checks where the hand is, how
 * large and how opaque, after an exact number of frames. A test starts a move, pulse, circle or
 * fade, steps the app, then reads the node's transform and the hand's colour. A timed motion
 * reaches its target on one frame and reports its end on the next, so one second takes four
 * quarter-second frames plus one. A new move replaces the running one, while a move, a pulse and a
 * fade can overlap.
 */
#include "ui/TikoHudTutorFinger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/App.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace {

using Platform::Node;
using Platform::Vec2;
using Platform::Vec3;
using Tiko::TikoHudTutorFinger;
using Velto::Tween::Timing;
using MoveData = TikoHudTutorFinger::MoveData;

// Quarter seconds add up exactly, so the frame on which a one-second motion ends is known.
constexpr float kDt = 0.25f;

// A hidden finger at depth 5 on a live node, its hand being the node's own sprite renderer.
class TutorFingerTest : public ::testing::Test {
  protected:
    // The renderer goes on the node before the finger does, so the hand is already there when the
    // finger is added. ResetAndHide then gives each test the same hidden, idle start.
    TutorFingerTest() {
        Node& node = app.GetWorld().CreateRoot("finger");
        node.SetPosition({0, 0, 5});
        hand = &node.AddComponent<Platform::SpriteRenderer>();
        finger = &node.AddComponent<TikoHudTutorFinger>();
        finger->ResetAndHide();
    }

    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) app.Step(dt);
    }
    Vec3 Pos() const { return finger->GetNode().Position(); }
    Vec3 Scale() const { return finger->GetNode().LocalScale(); }
    float Alpha() const { return hand->color.a; }

    Platform::App app;
    Platform::SpriteRenderer* hand = nullptr;
    TikoHudTutorFinger* finger = nullptr;
};

::testing::AssertionResult At(Vec3 p, float x, float y, float z) {
    // Depth is compared exactly because no motion may touch it, while x and y allow for rounding
    // in the curve and the circle.
    if (std::abs(p.x - x) < 1e-4f && std::abs(p.y - y) < 1e-4f && p.z == z)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at (" << p.x << ", " << p.y << ", " << p.z << ")";
}

}  // namespace

TEST_F(TutorFingerTest, ADefaultMoveArcsShowsFadesLinearlyAndHidesOnTarget) {
    std::vector<float> progress;
    int done = 0;
    MoveData data;
    data.OnProgress = [&](float t) { progress.push_back(t); };
    data.OnDone = [&] {
        ++done;
        EXPECT_TRUE(finger->IsShown()) << "hidden only after the callback";
    };
    finger->Move({0, 0}, {10, 0}, std::move(data));
    EXPECT_FALSE(finger->IsShown()) << "nothing happens before the next frame";

    // Control point (1, 2): the arc is (1 - t)^2 from + 2t(1 - t) control + t^2 to.
    const Vec2 expected[] = {{1, 0.75f}, {3, 1}, {6, 0.75f}, {10, 0}};
    // Pass i is at t = (i + 1) / 4. At t = 0.25, x is 0.375 * 1 + 0.0625 * 10 = 1 and y is 0.375 *
    // 2 = 0.75.
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        EXPECT_TRUE(finger->IsShown());
        EXPECT_FLOAT_EQ(Alpha(), 1 - 0.25f * static_cast<float>(i + 1));
        EXPECT_TRUE(At(Pos(), expected[i].x, expected[i].y, 5));
    }
    EXPECT_EQ(done, 0);
    // The fifth frame covers no more distance: it reports progress 1 a second time, calls OnDone
    // and then hides the hand.
    Frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(finger->IsShown());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_TRUE(At(Pos(), 10, 0, 5));
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 1}));
    EXPECT_TRUE(finger->GetNode().ActiveSelf()) << "the node keeps running while the hand is hidden";

    Frames(4);
    EXPECT_EQ(done, 1) << "an ended move does nothing more";
}

struct ArcCase {
    const char* name;
    // A fraction of the way from start to target, clamped to 0..1; controlPoint is then added to
    // that spot as an offset.
    float controlT;
    Vec2 controlPoint;
    Vec2 midway;  // the arc at half time from (0, 0) to (10, 0)
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of raw bytes, so
// it must stay in the namespace of its type.
void PrintTo(const ArcCase& c, std::ostream* os) {
    *os << c.name;
}

class TutorFingerArcTest : public TutorFingerTest, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(TutorFingerArcTest, TheControlPointSitsAtTheClampedFractionPlusItsOffset) {
    MoveData data;
    data.ControlT = GetParam().controlT;
    data.ControlPoint = GetParam().controlPoint;
    finger->Move({0, 0}, {10, 0}, std::move(data));
    Frames(2);
    EXPECT_TRUE(At(Pos(), GetParam().midway.x, GetParam().midway.y, 5));
}

INSTANTIATE_TEST_SUITE_P(Arcs, TutorFingerArcTest,
                         ::testing::Values(ArcCase{"Defaults", 0.1f, {0, 2}, {3, 1}},
                                           ArcCase{"PastTheEndClampsToTheTarget", 2, {0, 0}, {7.5f, 0}},
                                           ArcCase{"BeforeTheStartClampsToTheStart", -1, {0, 4}, {2.5f, 2}}));

TEST_F(TutorFingerTest, AMoveWithoutFadeOutEndsVisibleAtFullAlphaOnTarget) {
    // A low alpha set beforehand shows that the move writes 1 itself instead of keeping what it
    // finds.
    finger->SetAlpha(0.3f);
    MoveData data(0.5f, nullptr);
    data.IsFadeOut = false;
    finger->Move({0, 0}, {4, 2}, std::move(data));
    Frames(1);
    EXPECT_FLOAT_EQ(Alpha(), 1) << "shown at full alpha once the move starts";
    Frames(4);
    EXPECT_TRUE(finger->IsShown());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_TRUE(At(Pos(), 4, 2, 5));
}

TEST_F(TutorFingerTest, AMoveFromWhereTheFingerStandsStartsThere) {
    finger->SetPos({4, 4});
    // Without a start point the move takes the current (4, 4), so the midway x is 0.25 * 4 + 0.5 *
    // 4.2 + 0.25 * 6 = 4.6.
    finger->Move({6, 4});
    Frames(2);
    // Control point (4.2, 6).
    EXPECT_TRUE(At(Pos(), 4.6f, 5, 5));
}

TEST_F(TutorFingerTest, ADelayedMoveOnAHiddenFingerShowsItOnceTheDelayHasPassed) {
    finger->SetPos({1, 1});
    MoveData data;
    data.Delay = 1;
    finger->Move({1, 1}, {5, 1}, std::move(data));
    // Four frames use up the delay exactly and the hand is still hidden; the move's own time
    // begins with the fifth.
    Frames(4);
    EXPECT_FALSE(finger->IsShown());
    EXPECT_TRUE(At(Pos(), 1, 1, 5));
    Frames(1);
    EXPECT_TRUE(finger->IsShown());
    EXPECT_GT(Pos().x, 1) << "the frame that ends the delay moves too";
}

TEST_F(TutorFingerTest, ResetAndHideDuringAMoveDropsItsCallbacksAndRestoresTheScale) {
    int done = 0;
    finger->Move({0, 0}, {10, 0}, MoveData(1, [&] { ++done; }));
    finger->Pulse(2, 0.5f, 0);
    Frames(1);
    // Stops here if the pulse has not begun, as the scale check after the reset would then prove
    // nothing. Half of a 0.5-second leg should give 1.025.
    ASSERT_GT(Scale().x, 1);
    const Vec3 stoppedAt = Pos();

    finger->ResetAndHide();
    EXPECT_EQ(Scale(), (Vec3{1, 1, 1}));
    Frames(8);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(finger->IsShown());
    EXPECT_EQ(Pos(), stoppedAt);
    EXPECT_EQ(Scale(), (Vec3{1, 1, 1}));
}

TEST_F(TutorFingerTest, ANewMoveReplacesTheRunningOneWithoutItsCallbacks) {
    int firstDone = 0;
    int secondDone = 0;
    finger->Move({0, 0}, {10, 0}, MoveData(1, [&] { ++firstDone; }));
    Frames(1);
    MoveData second(0.5f, [&] { ++secondDone; });
    second.IsFadeOut = false;
    finger->Move({0, 5}, {0, -5}, std::move(second));
    // With the frame above this makes five, the count at which the first move would have called
    // back had it survived.
    Frames(4);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_TRUE(At(Pos(), 0, -5, 5));
}

TEST_F(TutorFingerTest, AMoveStartedFromTheRunningMovesProgressTakesOverCleanly) {
    int firstDone = 0;
    MoveData first(1, [&] { ++firstDone; });
    first.OnProgress = [&](float t) {
        // The first frame reports 0.25 and returns; the second reports 0.5 and starts the
        // replacement from inside the running move's own step.
        if (t < 0.5f) return;
        MoveData next;
        next.IsFadeOut = false;
        finger->Move({0, 5}, {0, -5}, std::move(next));
    };
    finger->Move({0, 0}, {10, 0}, std::move(first));
    // Progress is reported before the finger is placed, so the second frame leaves it at the first
    // frame's point.
    Frames(2);
    EXPECT_TRUE(At(Pos(), 1, 0.75f, 5)) << "the replaced move does not place the finger any more";
    Frames(1);
    // Control point (0, 6).
    EXPECT_TRUE(At(Pos(), 0, 4.75f, 5));
    Frames(4);
    EXPECT_EQ(firstDone, 0);
    EXPECT_TRUE(finger->IsShown());
    EXPECT_TRUE(At(Pos(), 0, -5, 5));
}

TEST_F(TutorFingerTest, AResetFromAProgressCallbackStopsTheMoveWithinThatFrame) {
    int done = 0;
    MoveData data(1, [&] { ++done; });
    data.OnProgress = [&](float t) {
        // Progress reaches 1 on the fourth frame, and the reset comes before that frame places the
        // finger, so the third frame's point stands.
        if (t >= 1) finger->ResetAndHide();
    };
    finger->Move({0, 0}, {10, 0}, std::move(data));
    Frames(3);
    const Vec3 before = Pos();
    Frames(3);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Pos(), before) << "neither the last point nor the end was applied";
    EXPECT_FALSE(finger->IsShown());
}

TEST_F(TutorFingerTest, AMoveRestartedFromItsOwnEndLoopsAndEachRunEnds) {
    int runs = 0;
    // The closure calls itself through a reference to this variable, so it has to outlive the
    // frames that may run it.
    std::function<void()> again = [&] {
        finger->Move({0, 0}, {2, 0}, MoveData(0.5f, [&] {
                         ++runs;
                         again();
                     }));
    };
    again();
    // Two frames reach the target and the third ends the run. OnDone starts the next move there,
    // but that move first acts on the following frame, so the hand is hidden in between.
    Frames(3);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(finger->IsShown()) << "each fading run hides the hand at its end";
    Frames(3);
    EXPECT_EQ(runs, 2);
    Frames(1);
    EXPECT_TRUE(finger->IsShown()) << "the next run shows it again";
}

TEST_F(TutorFingerTest, APulseShowsTheHandAndSwingsItsScaleOutAndBackThenCallsBack) {
    finger->GetNode().SetLocalScale({1, 1, 3});
    int done = 0;
    // Each leg lasts 0.25 seconds, two frames here. The third frame ends the outward leg and holds
    // the peak of 1.05; the sixth ends the return leg and calls back.
    finger->Pulse(2, 0.25f, 0, [&] { ++done; });
    EXPECT_TRUE(finger->IsShown());
    std::vector<float> scales;
    for (int i = 0; i < 6; ++i) {
        Frames(1, 0.125f);
        scales.push_back(Scale().x);
        EXPECT_EQ(Scale().y, Scale().x);
        EXPECT_EQ(Scale().z, 3);
        EXPECT_EQ(done, i == 5 ? 1 : 0);
    }
    const std::vector<float> expected{1.025f, 1.05f, 1.05f, 1.025f, 1, 1};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(scales[i], expected[i]) << "frame " << i;
    Frames(4, 0.125f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(Scale().x, 1);
}

TEST_F(TutorFingerTest, AnEndlessPulseWaitsItsDelayEachTimeAndGoesOnUntilReset) {
    finger->PulseInfinitely(2, 0.1f, 1.5f);
    constexpr float dt = 0.05f;
    int peaks = 0;
    bool up = false;
    float firstPeakAt = -1;
    float lastPeakAt = -1;
    for (int i = 1; i <= 400; ++i) {  // 20 seconds
        Frames(1, dt);
        const float s = Scale().x;
        ASSERT_GE(s, 1);
        ASSERT_LE(s, 1.05f + 1e-6f);
        // A swing counts once, on the frame that rises past half of the 0.05 bump; up stays set
        // until the scale is back at or below that level.
        if (!up && s > 1.025f) {
            ++peaks;
            const float at = dt * static_cast<float>(i);
            if (firstPeakAt < 0) firstPeakAt = at;
            lastPeakAt = at;
        }
        up = s > 1.025f;
    }
    EXPECT_GT(firstPeakAt, 1.5f);
    // One swing out and back every 1.7 seconds or so.
    EXPECT_GE(peaks, 10);
    EXPECT_GT(lastPeakAt, 18);

    finger->Reset();
    EXPECT_FLOAT_EQ(Scale().x, 1);
    Frames(100, dt);
    EXPECT_FLOAT_EQ(Scale().x, 1);
}

TEST_F(TutorFingerTest, CirclingResetsShowsAndTurnsAroundTheCentreUntilReset) {
    int moveDone = 0;
    finger->Move({0, 0}, {10, 0}, MoveData(0.5f, [&] { ++moveDone; }));
    // The circle starts at angle 0, to the right of the centre, and turns counterclockwise, so a
    // full second ends at (0, 1) on the left. Those four frames also pass the third, on which the
    // half-second move would have ended.
    finger->Circular({2, 1}, 2, std::numbers::pi_v<float>);
    EXPECT_TRUE(finger->IsShown());
    Frames(2);
    // Half a second at half a turn per second: a quarter turn, straight above the centre.
    EXPECT_TRUE(At(Pos(), 2, 3, 5));
    Frames(2);
    EXPECT_TRUE(At(Pos(), 0, 1, 5));
    EXPECT_EQ(moveDone, 0) << "circling dropped the move";

    finger->Reset();
    Frames(3);
    EXPECT_TRUE(At(Pos(), 0, 1, 5));
}

TEST_F(TutorFingerTest, AFadeStartsAtItsFromValueReachesItsTargetAndIsThenDropped) {
    int done = 0;
    finger->SetAlpha(0.9f);
    finger->Fade(0.2f, 0.8f, Timing(1), [&] { ++done; });
    EXPECT_FLOAT_EQ(Alpha(), 0.2f);
    Frames(4);
    EXPECT_FLOAT_EQ(Alpha(), 0.8f);
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(done, 1);
    finger->SetAlpha(0.1f);
    Frames(4);
    EXPECT_FLOAT_EQ(Alpha(), 0.1f) << "a finished fade writes nothing more";
    EXPECT_EQ(done, 1);
}

TEST_F(TutorFingerTest, FadeInAndFadeOutRunBetweenZeroAndOneAfterTheirDelay) {
    // Timing takes the duration first and the delay second, so the alpha begins to fall on the
    // third frame.
    finger->FadeOut(Timing(0.5f, 0.5f));
    Frames(2);
    EXPECT_FLOAT_EQ(Alpha(), 1) << "held while the delay runs";
    Frames(3);
    EXPECT_FLOAT_EQ(Alpha(), 0);

    bool in = false;
    finger->FadeIn(Timing(0.5f), [&] { in = true; });
    EXPECT_FLOAT_EQ(Alpha(), 0);
    Frames(3);
    EXPECT_TRUE(in);
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

TEST_F(TutorFingerTest, FadesChainedFromTheirOwnEndKeepBlinking) {
    int fades = 0;
    std::function<void()> blink = [&] {
        ++fades;
        // The fade-in below runs first, so the first callback, an odd count, starts a fade-out.
        // Each fade takes one frame to reach its target and one to end, so twelve frames give six
        // callbacks.
        if (fades % 2)
            finger->FadeOut(Timing(0.25f), blink);
        else
            finger->FadeIn(Timing(0.25f), blink);
    };
    finger->FadeIn(Timing(0.25f), blink);
    Frames(2);
    EXPECT_EQ(fades, 1);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Frames(1);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    Frames(9);
    EXPECT_EQ(fades, 6);
}

TEST_F(TutorFingerTest, MotionsOfDifferentKindsRunSideBySideWithTheFadeAppliedLast) {
    MoveData data;
    data.IsFadeOut = false;
    finger->Move({0, 0}, {10, 0}, std::move(data));
    finger->Pulse(2, 1, 0);
    // All three are read half a second in: the move is midway on its arc, the pulse halfway out on
    // a one-second leg and the fade halfway to 0.
    finger->Fade(1, 0, Timing(1));
    Frames(2);
    EXPECT_TRUE(At(Pos(), 3, 1, 5));
    EXPECT_FLOAT_EQ(Scale().x, 1.025f);
    EXPECT_FLOAT_EQ(Alpha(), 0.5f) << "the move shows the hand at alpha 1 before the fade's step";
}
