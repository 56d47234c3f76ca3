/*
 * Runs single interpolations of float, int, colour and vector type by hand and records what they
 * report. A run is started by the constructor or by Start, waits out its delay, then turns elapsed
 * time into eased progress, percent and value. Elapsed time equal to a limit still counts as
 * inside it: only an update beyond the limit ends a delay or a run, and the time left over is
 * dropped. Run returns true while the motion is playing and false while it is waiting, finished or
 * not started.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tween/InterpolationColor.h"
#include "tween/InterpolationFloat.h"
#include "tween/InterpolationInt.h"
#include "tween/InterpolationVec2.h"
#include "tween/InterpolationVec3.h"

namespace {

using Platform::Color;
using Platform::Vec2;
using Platform::Vec3;
using namespace Velto::Tween;

/// What a float interpolation told its listeners, update by update.
struct FloatRecorder {
    std::vector<float> values;
    int starts = 0;
    int dones = 0;
    std::vector<std::string> order;

    // The listeners keep a pointer to this recorder, so it must stay where it is while the tween
    // runs. OnStart is counted but does not appear in order.
    void Attach(InterpolationFloat& i) {
        i.OnLerp += [this](float v) {
            values.push_back(v);
            order.push_back("lerp");
        };
        i.OnStart += [this] { ++starts; };
        i.OnDone += [this] {
            ++dones;
            order.push_back("done");
        };
        i.Time().Subscribe([this](float) { order.push_back("time"); });
        i.Percent().Subscribe([this](int) { order.push_back("percent"); });
    }
};

void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected) {
    // Leaves this helper before the loop can index past the shorter vector; the calling test
    // carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "value " << i;
}

TEST(Interpolation, ReachingTheDurationStillRunsAndTheNextUpdateFinishes) {
    InterpolationFloat tween(0.0f, 10.0f, 1.0f);
    FloatRecorder r;
    r.Attach(tween);
    std::vector<bool> results;
    // Elapsed 1.0 equals the duration and still returns true with value 10; the fifth update
    // passes it, emits 10 once more with OnDone and returns false.
    for (int i = 0; i < 6; ++i) results.push_back(tween.Run(0.25f));
    EXPECT_EQ(results, (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_EQ(r.values, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f, 10.0f}));
    EXPECT_EQ(r.dones, 1);
}

TEST(Interpolation, ListenersHearTimePercentLerpThenDone) {
    InterpolationFloat tween(0.0f, 1.0f, 0.5f);
    FloatRecorder r;
    r.Attach(tween);
    tween.Run(0.25f);
    tween.Run(0.5f);
    EXPECT_EQ(r.order,
              (std::vector<std::string>{"time", "percent", "lerp", "time", "percent", "lerp", "done"}));
}

TEST(Interpolation, DelayedRunEmitsNothingUntilTheUpdateAfterTheDelayEnds) {
    InterpolationFloat tween(0.0f, 1.0f, 1.0f, 0.5f);
    FloatRecorder r;
    r.Attach(tween);
    EXPECT_FALSE(tween.Run(0.25f));
    EXPECT_FALSE(tween.Run(0.25f));  // elapsed 0.5 is still waiting
    EXPECT_EQ(r.starts, 0);
    EXPECT_FALSE(tween.Run(0.25f));  // ends the delay; its time is not given to the run
    EXPECT_EQ(r.starts, 1);
    EXPECT_TRUE(r.values.empty());
    EXPECT_TRUE(tween.Run(0.25f));
    EXPECT_EQ(r.values, (std::vector<float>{0.25f}));
}

// Two repeats make three runs. At 0.6 a call, elapsed 1.2 passes the duration on every second
// update: the first two crossings emit the start value 0 and return true, the third emits the
// target 10 and returns false. A repeat boundary does not emit the target.
TEST(Interpolation, CountedRepeatRestartsAtFromWithinTheBoundaryUpdate) {
    InterpolationFloat tween(Timing(1.0f, 2), 0.0f, 10.0f, true);
    FloatRecorder r;
    r.Attach(tween);
    std::vector<bool> results;
    for (int i = 0; i < 7; ++i) results.push_back(tween.Run(0.6f));
    EXPECT_EQ(results, (std::vector<bool>{true, true, true, true, true, false, false}));
    ExpectValues(r.values, {6.0f, 0.0f, 6.0f, 0.0f, 6.0f, 10.0f});
    EXPECT_EQ(r.values[1], 0.0f);  // exactly the start value at each boundary
    EXPECT_EQ(r.values[5], 10.0f);
    EXPECT_EQ(r.dones, 1);
    EXPECT_EQ(r.starts,
              0);  // counted repeats raise no OnStart (and the first one was raised in the constructor)
}

TEST(Interpolation, EndlessRepeatWaitsTheDelayAgainBeforeEveryRun) {
    InterpolationFloat tween(Timing(0.5f, 0.25f, Easing::Linear, -1), 0.0f, 1.0f, true);
    FloatRecorder r;
    r.Attach(tween);
    std::vector<bool> results;
    for (int i = 0; i < 8; ++i) results.push_back(tween.Run(0.3f));
    // delay ends | 0.6 | boundary: value at 0, delay again | delay ends | 0.6 | boundary | delay ends | 0.6
    EXPECT_EQ(results, (std::vector<bool>{false, true, true, false, true, true, false, true}));
    ASSERT_EQ(r.values.size(), 5u);
    EXPECT_FLOAT_EQ(r.values[0], 0.6f);
    EXPECT_EQ(r.values[1], 0.0f);
    EXPECT_FLOAT_EQ(r.values[2], 0.6f);
    // One OnStart for each delay that ended. The updates that end a delay return false in the
    // middle of an endless motion, so false alone does not mean finished.
    EXPECT_EQ(r.starts, 3);
    EXPECT_EQ(r.dones, 0);
}

TEST(Interpolation, EndlessRepeatWithoutDelayRaisesOnStartAtEachBoundary) {
    InterpolationFloat tween(Timing(0.5f, -1), 0.0f, 1.0f, true);
    FloatRecorder r;
    r.Attach(tween);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(tween.Run(0.3f));
    // Updates 2, 4 and 6 pass the 0.5 duration. The start raised in the constructor came before
    // the recorder was attached.
    EXPECT_EQ(r.starts, 3);
    EXPECT_EQ(r.dones, 0);
}

TEST(Interpolation, AutoStartRaisesOnStartBeforeTheCallerCanSubscribe) {
    InterpolationFloat autoStarted(0.0f, 1.0f, 1.0f);
    FloatRecorder a;
    a.Attach(autoStarted);
    autoStarted.Run(0.1f);
    EXPECT_EQ(a.starts, 0);

    // The form that takes a Timing does not start by itself unless true is passed last.
    InterpolationFloat manual(Timing(1.0f), 0.0f, 1.0f);
    FloatRecorder m;
    m.Attach(manual);
    EXPECT_FALSE(manual.Run(0.1f));  // not started: nothing at all
    EXPECT_TRUE(m.values.empty());
    manual.Start();
    EXPECT_EQ(m.starts, 1);
}

TEST(Interpolation, FinishedRunIsSilentUntilStartedAgain) {
    InterpolationFloat tween(0.0f, 4.0f, 0.5f);
    FloatRecorder r;
    r.Attach(tween);
    tween.Run(1.0f);
    EXPECT_FALSE(tween.Run(0.1f));
    EXPECT_EQ(r.values.size(), 1u);
    tween.Start();
    EXPECT_EQ(tween.Time().Value(), 1.0f);  // kept until the next update
    EXPECT_TRUE(tween.Run(0.25f));
    EXPECT_FLOAT_EQ(r.values.back(), 2.0f);
    EXPECT_EQ(r.dones, 1);
}

TEST(Interpolation, FinishingUpdateEmitsExactlyTheTarget) {
    for (Easing e : {Easing::Linear, Easing::OutQuad, Easing::InOutBack, Easing::OutBounce}) {
        InterpolationFloat tween(Timing(0.3f, e), 0.1f, 0.7f, true);
        float last = 0.0f;
        tween.OnLerp += [&](float v) { last = v; };
        while (tween.Run(1.0f / 60.0f)) {
        }
        // Compared without tolerance: adding the full difference to 0.1 can miss 0.7 by rounding,
        // which the finishing update must not let through.
        EXPECT_EQ(last, 0.7f);
        EXPECT_EQ(tween.Time().Value(), 1.0f);
        EXPECT_EQ(tween.Percent().Value(), 100);
    }
}

TEST(Interpolation, OvershootingCurvesHoldTheValueAtItsEndsWhileProgressLeavesTheRange) {
    InterpolationColor fade(Timing(1.0f, Easing::OutBack), Color{1, 1, 1, 1}, Color{1, 1, 1, 0}, true);
    std::vector<float> alpha;
    std::vector<int> percent;
    fade.OnLerp += [&](Color c) { alpha.push_back(c.a); };
    fade.Percent().Subscribe([&](int p) { percent.push_back(p); });
    for (int i = 0; i < 10; ++i) fade.Run(0.1f);  // progress 0.1 … 1.0
    EXPECT_GT(alpha[2], 0.0f);                    // 30 %: still fading
    // OutBack is past 1 from 40 % on, where an unclamped alpha would drop below 0. The value is
    // held at its end while Percent goes on to report more than 100.
    for (int i = 3; i < 9; ++i) EXPECT_EQ(alpha[i], 0.0f) << "at " << (i + 1) * 10 << " %";
    EXPECT_GT(*std::max_element(percent.begin(), percent.end()), 100);

    InterpolationFloat wind(Timing(1.0f, Easing::InBack), 2.0f, 3.0f, true);
    float first = 0.0f;
    wind.OnLerp += [&](float v) { first = v; };
    wind.Run(0.2f);
    EXPECT_LT(wind.Percent().Value(), 0);
    EXPECT_EQ(first, 2.0f);
}

TEST(Interpolation, PercentTruncatesTowardZero) {
    InterpolationFloat tween(Timing(1.0f, Easing::InBack), 0.0f, 1.0f, true);
    tween.Run(0.05f);
    const float time = tween.Time().Value();
    // The two asserts keep the case meaningful: progress must lie between -1 % and 0, where
    // truncating gives 0 and rounding down would give -1.
    ASSERT_LT(time, 0.0f);
    ASSERT_GT(time, -0.01f);
    EXPECT_EQ(tween.Percent().Value(), 0);  // -0.x % truncates to 0, not -1
    tween.Run(0.5f);
    EXPECT_EQ(tween.Percent().Value(), static_cast<int>(tween.Time().Value() * 100.0f));
}

TEST(Interpolation, IntTruncatesAndEndsOnTheTarget) {
    InterpolationInt count(Timing(1.0f), 0, 3, true);
    std::vector<int> values;
    count.OnLerp += [&](int v) { values.push_back(v); };
    // Progress 0.5 gives 1.5, cut to 1; 0.75 gives 2.25, cut to 2; the last update finishes on 3.
    count.Run(0.5f);
    count.Run(0.25f);
    count.Run(1.0f);
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));

    InterpolationInt down(Timing(1.0f), 0, -3, true);
    int v = 0;
    down.OnLerp += [&](int x) { v = x; };
    down.Run(0.5f);
    EXPECT_EQ(v, -1);  // -1.5 toward zero
}

TEST(Interpolation, VectorsMoveComponentWise) {
    InterpolationVec2 slide(Vec2(0, 10), Vec2(4, 2), 1.0f);
    Vec2 at;
    slide.OnLerp += [&](Vec2 v) { at = v; };
    slide.Run(0.25f);
    EXPECT_EQ(at, Vec2(1, 8));

    InterpolationVec3 lift(Timing(2.0f), Vec3(0, 0, 0), Vec3(2, -4, 8), true);
    Vec3 p;
    lift.OnLerp += [&](Vec3 v) { p = v; };
    lift.Run(0.5f);
    EXPECT_EQ(p, Vec3(0.5f, -1, 2));
}

TEST(Interpolation, ZeroDurationOnAZeroDtCountsAsComplete) {
    InterpolationFloat snap(Timing(0.0f), 1.0f, 5.0f, true);
    float v = 0.0f;
    snap.OnLerp += [&](float x) { v = x; };
    // Elapsed 0 does not exceed a duration of 0, so the run is still going and its progress would
    // be 0 / 0; it is taken as 1 and the target comes out. The next update finishes.
    EXPECT_TRUE(snap.Run(0.0f));
    EXPECT_EQ(v, 5.0f);
    EXPECT_EQ(snap.Percent().Value(), 100);
    EXPECT_FALSE(snap.Run(0.016f));
}

TEST(Interpolation, OwnerMayDropTheInterpolationFromOnDone) {
    std::optional<InterpolationFloat> tween(std::in_place, 0.0f, 1.0f, 0.1f);
    // The reset destroys the interpolation while its Run is still on the stack, so Run must not
    // touch the object once OnDone has been raised.
    tween->OnDone += [&] { tween.reset(); };
    while (tween && tween->Run(0.05f)) {
    }
    EXPECT_FALSE(tween.has_value());
}

TEST(Interpolation, KeepsRunningAfterBeingMoved) {
    InterpolationFloat tween(0.0f, 1.0f, 1.0f);
    std::vector<float> values;
    tween.OnLerp += [&](float v) { values.push_back(v); };
    tween.Run(0.25f);
    std::vector<InterpolationFloat> owner;
    owner.push_back(std::move(tween));
    // Continuing at 0.5 shows that elapsed time and listeners both travelled with the object, as
    // they must when it is kept in a vector.
    owner[0].Run(0.25f);
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f}));
}

}  // namespace
