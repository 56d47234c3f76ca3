/*
 * Plays float sequences with fixed time steps and pins down how a sequence passes its updates from
 * step to step. An update goes to the current step; values emitted while that step runs are
 * forwarded through the sequence's OnLerp, and when the step finishes, Progress goes up by one
 * instead. The update that finishes the last step also raises OnDone and still returns true; the
 * one after it returns false. Listeners hear nothing that happened before they were attached.
 */
#include "tween/InterpolationSequence.h"

#include <gtest/gtest.h>

#include <vector>

#include "tween/InterpolationFloat.h"

namespace {

using Velto::CapacityData;
using namespace Velto::Tween;

using FloatSequence = InterpolationSequence<InterpolationFloat, float>;

// Two steps of equal length, 0 to 1 and back to 0. With a duration of 0.1 and updates of 0.04, a
// step runs at 0.04 and 0.08 and finishes at 0.12, so one step uses up three updates.
std::vector<InterpolationFloat> UpAndDown(float dur) {
    std::vector<InterpolationFloat> steps;
    steps.emplace_back(Timing(dur), 0.0f, 1.0f);
    steps.emplace_back(Timing(dur), 1.0f, 0.0f);
    return steps;
}

struct SequenceLog {
    std::vector<float> values;
    std::vector<int> progressAt;  // finished steps after each update
    int dones = 0;
    int doneAtUpdate = -1;
};

TEST(InterpolationSequence, PlaysStepsInOrderAndForwardsOnlyRunningValues) {
    FloatSequence seq(UpAndDown(0.1f));
    SequenceLog log;
    std::vector<int> broadcasts;
    seq.OnLerp += [&](float v) { log.values.push_back(v); };
    seq.Progress().Subscribe([&](const CapacityData& p) { broadcasts.push_back(p.Cur()); });
    // Declared outside the loop because the OnDone listener captures it by reference to note which
    // update raised it.
    int update = 0;
    seq.OnDone += [&] {
        ++log.dones;
        log.doneAtUpdate = update;
    };
    EXPECT_EQ(seq.Progress().Value().Cur(), 0);
    EXPECT_EQ(seq.Progress().Value().Max(), 2);

    std::vector<bool> results;
    for (update = 1; update <= 7; ++update) {
        results.push_back(seq.Update(0.04f));
        log.progressAt.push_back(seq.Progress().Value().Cur());
    }
    ASSERT_EQ(log.values.size(), 4u);
    // The third update finishes the first step and its extra 0.02 is dropped: the second step
    // starts from zero in update 4 and gives 1 - 0.4 = 0.6. The finishing values 1 and 0 are
    // missing because they are not forwarded.
    const float expected[] = {0.4f, 0.8f, 0.6f, 0.2f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(log.values[i], expected[i], 1e-5f);
    EXPECT_EQ(log.progressAt, (std::vector<int>{0, 0, 1, 1, 1, 2, 2}));
    EXPECT_EQ(broadcasts, (std::vector<int>{1, 2}));
    EXPECT_EQ(log.dones, 1);
    EXPECT_EQ(log.doneAtUpdate, 6);
    EXPECT_EQ(results, (std::vector<bool>{true, true, true, true, true, true, false}));
}

TEST(InterpolationSequence, StepsOwnListenersStillHearTheExactEndValue) {
    FloatSequence seq(UpAndDown(0.1f));
    float firstStepLast = -1.0f;
    seq.Steps()[0].OnLerp += [&](float v) { firstStepLast = v; };
    float forwardedLast = -1.0f;
    seq.OnLerp += [&](float v) { forwardedLast = v; };
    for (int i = 0; i < 3; ++i) seq.Update(0.04f);
    EXPECT_EQ(firstStepLast, 1.0f);
    EXPECT_NEAR(forwardedLast, 0.8f, 1e-5f);
}

TEST(InterpolationSequence, StepShorterThanOneUpdateIsOnlyCounted) {
    std::vector<InterpolationFloat> steps;
    steps.emplace_back(Timing(0.01f), 0.0f, 1.0f);
    FloatSequence seq(std::move(steps));
    int forwarded = 0;
    seq.OnLerp += [&](float) { ++forwarded; };
    EXPECT_TRUE(seq.Update(1.0f / 60.0f));
    EXPECT_EQ(forwarded, 0);
    EXPECT_TRUE(seq.Progress().Value().IsFull());
}

TEST(InterpolationSequence, StartRaisesEveryStepsOnStartBeforeAnyUpdate) {
    // Passing false holds back the start, so listeners can be attached before OnStart is raised.
    FloatSequence seq(UpAndDown(0.1f), false);
    std::vector<int> started;
    seq.Steps()[0].OnStart += [&] { started.push_back(0); };
    seq.Steps()[1].OnStart += [&] { started.push_back(1); };
    seq.Start();
    EXPECT_EQ(started, (std::vector<int>{0, 1}));
}

TEST(InterpolationSequence, StartMidWayRestartsFromTheFirstStep) {
    FloatSequence seq(UpAndDown(0.1f));
    for (int i = 0; i < 4; ++i) seq.Update(0.04f);
    ASSERT_EQ(seq.Progress().Value().Cur(), 1);
    seq.Start();
    EXPECT_EQ(seq.Progress().Value().Cur(), 0);
    EXPECT_EQ(seq.Progress().Value().Max(), 2);
    float v = -1.0f;
    seq.OnLerp += [&](float x) { v = x; };
    seq.Update(0.04f);
    EXPECT_NEAR(v, 0.4f, 1e-5f);  // the first step again, from its start
}

// With no steps there is nothing to finish, so OnDone stays silent; a caller must go by the return
// value of Update instead.
TEST(InterpolationSequence, EmptySequenceIsFinishedFromTheStart) {
    FloatSequence seq(std::vector<InterpolationFloat>{});
    int dones = 0;
    seq.OnDone += [&] { ++dones; };
    EXPECT_EQ(seq.Progress().Value().Max(), 0);
    EXPECT_FALSE(seq.Update(0.1f));
    EXPECT_EQ(dones, 0);
}

// A step's Run returns false both while waiting and when finished, so the sequence has to tell the
// two apart or it would skip a delayed step.
TEST(InterpolationSequence, StepWaitingOutItsDelayIsKeptNotCountedAsFinished) {
    std::vector<InterpolationFloat> steps;
    steps.emplace_back(Timing(0.5f), 0.0f, 1.0f);
    steps.emplace_back(Timing(0.5f, 0.5f), 1.0f, 0.0f);
    FloatSequence seq(std::move(steps));
    std::vector<float> values;
    seq.OnLerp += [&](float v) { values.push_back(v); };
    seq.Update(0.25f);
    seq.Update(0.25f);
    seq.Update(0.25f);  // finishes step 1
    ASSERT_EQ(seq.Progress().Value().Cur(), 1);
    seq.Update(0.25f);
    seq.Update(0.25f);
    seq.Update(0.25f);  // the second step's delay ends
    EXPECT_EQ(seq.Progress().Value().Cur(), 1);
    seq.Update(0.25f);
    // The 1.0 comes from elapsed 0.5, which equals the duration and still counts as running, so it
    // is forwarded; the finishing 1.0 after it is not.
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f, 0.5f}));
}

TEST(InterpolationSequence, ArgumentListFormStartsAtOnce) {
    FloatSequence seq(InterpolationFloat(Timing(1.0f), 0.0f, 2.0f),
                      InterpolationFloat(Timing(1.0f), 2.0f, 4.0f));
    float v = 0.0f;
    seq.OnLerp += [&](float x) { v = x; };
    EXPECT_TRUE(seq.Update(0.5f));
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(seq.Progress().Value().Max(), 2);
}

TEST(InterpolationSequence, KeepsPlayingAfterBeingMoved) {
    FloatSequence seq(UpAndDown(0.1f));
    std::vector<float> values;
    seq.OnLerp += [&](float v) { values.push_back(v); };
    seq.Update(0.04f);
    FloatSequence moved(std::move(seq));
    for (int i = 0; i < 5; ++i) moved.Update(0.04f);
    EXPECT_EQ(values.size(), 4u);
    EXPECT_TRUE(moved.Progress().Value().IsFull());
}

}  // namespace
