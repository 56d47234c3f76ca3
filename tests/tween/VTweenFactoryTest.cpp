/*
 * Builds the preset motions of VTweenFactory and compares them with the path they should take. For
 * presets made of steps, Shape plays the sequence and takes start, end and duration from the steps
 * themselves, because a sequence does not forward a step's finishing value. Bezier moves report
 * through callbacks in their options, which the tests set before building the move.
 */
#include "tween/VTweenFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Platform::Vec2;
using namespace Velto::Tween;

/// One step of a preset: where it starts and ends and how long it takes.
template <class T>
struct StepShape {
    T from;
    T to;
    float dur;
};

/// Plays a preset to the end and reads each step's ends from the step itself: the start value
/// before the first update, the end value from the step's own finishing update.
template <class Seq, class T>
std::vector<StepShape<T>> Shape(Seq& seq, float dt) {
    std::vector<StepShape<T>> shape;
    // Has to come before the first update, while Lerp still holds the start value. The end stays
    // T{} unless the step finishes later.
    for (auto& step : seq.Steps()) shape.push_back({step.Lerp(), T{}, step.GetTiming().dur});
    for (std::size_t i = 0; i < seq.Steps().size(); ++i)
        seq.Steps()[i].OnDone += [&shape, &seq, i] { shape[i].to = seq.Steps()[i].Lerp(); };
    // The guard keeps a sequence that never finishes from hanging the test.
    for (int guard = 0; guard < 10000 && seq.Update(dt); ++guard) {
    }
    return shape;
}

TEST(VTweenFactory, DefaultPulseGrowsFivePercentAndSettlesBack) {
    auto pulse = VTweenFactory::Pulse();
    std::vector<Vec2> seen;
    int dones = 0;
    pulse.OnLerp += [&](Vec2 v) { seen.push_back(v); };
    pulse.OnDone += [&] { ++dones; };
    EXPECT_EQ(pulse.Progress().Value().Max(), 2);

    // At 0.012 a call the second step runs up to 0.048 of its 0.05 and then finishes, so the last
    // forwarded value is still above 1. A time step that landed on 0.05 exactly would forward 1
    // itself.
    const auto shape = Shape<decltype(pulse), Vec2>(pulse, 0.012f);
    ASSERT_EQ(shape.size(), 2u);
    EXPECT_EQ(shape[0].from, Vec2(1, 1));
    EXPECT_EQ(shape[0].to, Vec2(1.05f, 1.05f));
    EXPECT_FLOAT_EQ(shape[0].dur, 0.09f);
    EXPECT_EQ(shape[1].from, Vec2(1.05f, 1.05f));
    EXPECT_EQ(shape[1].to, Vec2(1, 1));
    EXPECT_FLOAT_EQ(shape[1].dur, 0.05f);
    EXPECT_EQ(dones, 1);
    EXPECT_TRUE(pulse.Progress().Value().IsFull());
    // The sequence itself never forwards a step's end value: its last value is short of rest.
    ASSERT_FALSE(seen.empty());
    EXPECT_GT(seen.back().x, 1.0f);
}

TEST(VTweenFactory, PulseRepeatsAndScalesItsSteps) {
    VTweenFactory::PulseOptions o;
    o.Count = 3;
    o.TimeMultiplier = 2.0f;
    o.Easing = Easing::OutQuad;
    auto pulse = VTweenFactory::Pulse(o);
    // Three pulses of two steps each: even steps grow for 0.09 * 2 = 0.18, odd ones settle for
    // 0.05 * 2 = 0.1.
    ASSERT_EQ(pulse.Steps().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(pulse.Steps()[i].GetTiming().dur, i % 2 == 0 ? 0.18f : 0.1f);
        EXPECT_EQ(pulse.Steps()[i].GetTiming().easing, Easing::OutQuad);
    }
}

TEST(VTweenFactory, PulseWithoutCountHasNoSteps) {
    VTweenFactory::PulseOptions o;
    o.Count = 0;
    auto pulse = VTweenFactory::Pulse(o);
    EXPECT_FALSE(pulse.Update(0.1f));
}

TEST(VTweenFactory, ShakeRotateSwingsBothWaysAndBackPerCount) {
    VTweenFactory::ShakeRotateOptions o;
    o.Count = 2;
    auto shake = VTweenFactory::ShakeRotate(o);
    const auto shape = Shape<decltype(shake), float>(shake, 0.02f);
    // Seven points bound six steps: step i goes from path[i] to path[i + 1], so a jump between
    // neighbouring steps would fail too.
    const float path[] = {0, 5, -5, 0, 5, -5, 0};
    ASSERT_EQ(shape.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(shape[i].from, path[i]) << "step " << i;
        EXPECT_EQ(shape[i].to, path[i + 1]) << "step " << i;
        EXPECT_FLOAT_EQ(shape[i].dur, 0.1f);
    }
}

TEST(VTweenFactory, ShakeMoveOffsetsAreCumulativeAndReturnHome) {
    // An offset adds to the position reached so far, (0, 0) to (1, 0) to (1, 1), and one extra
    // step leads home.
    auto shake = VTweenFactory::ShakeMove(Vec2(0, 0), 0.1f, {Vec2(1, 0), Vec2(0, 1)});
    const auto shape = Shape<decltype(shake), Vec2>(shake, 0.05f);
    ASSERT_EQ(shape.size(), 3u);
    EXPECT_EQ(shape[0].from, Vec2(0, 0));
    EXPECT_EQ(shape[0].to, Vec2(1, 0));
    EXPECT_EQ(shape[1].to, Vec2(1, 1));
    EXPECT_EQ(shape[2].from, Vec2(1, 1));
    EXPECT_EQ(shape[2].to, Vec2(0, 0));
}

TEST(VTweenFactory, ShakeMoveWithoutOffsetsStaysPut) {
    auto shake = VTweenFactory::ShakeMove(Vec2(3, 4), 0.1f, {});
    const auto shape = Shape<decltype(shake), Vec2>(shake, 0.05f);
    // The step home is there even without offsets, so the sequence is not empty.
    ASSERT_EQ(shape.size(), 1u);
    EXPECT_EQ(shape[0].from, Vec2(3, 4));
    EXPECT_EQ(shape[0].to, Vec2(3, 4));
}

TEST(VTweenFactory, BezierMoveBendsThroughTheOffsetControlPoint) {
    VTweenFactory::BezierMoveOptions o;
    o.From = Vec2(0, 0);
    o.To = Vec2(2, 0);
    o.Duration = 1.0f;
    std::vector<Vec2> positions;
    o.CurPos = [&](Vec2 p) { positions.push_back(p); };
    auto move = VTweenFactory::BezierMove(o);
    // t = 0.5 weighs start, control and target by 1/4, 1/2 and 1/4: x = 2 / 2 + 2 / 4 = 1.5 and y
    // = 1 / 2 = 0.5.
    move.Run(0.5f);
    ASSERT_EQ(positions.size(), 1u);
    // Control point (2, 1): midpoint (1, 0) plus the default offset (1, 1).
    EXPECT_EQ(positions[0], Vec2(1.5f, 0.5f));
}

TEST(VTweenFactory, BezierMoveEndsExactlyOnItsTargetAndReportsDoneOnce) {
    VTweenFactory::BezierMoveOptions o;
    o.From = Vec2(0.1f, 0.7f);
    o.To = Vec2(3.3f, -1.9f);
    o.Duration = 0.35f;
    o.ControlPoint = Vec2(-0.4f, 2.2f);
    Vec2 last;
    int dones = 0;
    o.CurPos = [&](Vec2 p) { last = p; };
    o.OnDone = [&] { ++dones; };
    auto move = VTweenFactory::BezierMove(o);
    int updates = 0;
    while (move.Run(1.0f / 60.0f)) ++updates;
    EXPECT_EQ(last, Vec2(3.3f, -1.9f));
    EXPECT_EQ(dones, 1);
    EXPECT_FALSE(move.Run(1.0f / 60.0f));
    EXPECT_EQ(dones, 1);
}

// VBezierCurve would already move in the update that ends the delay; this move starts one update
// later, as Interpolation does.
TEST(VTweenFactory, BezierMoveIsSilentDuringItsDelay) {
    VTweenFactory::BezierMoveOptions o;
    o.To = Vec2(1, 1);
    o.Delay = 0.25f;
    int calls = 0;
    o.CurPos = [&](Vec2) { ++calls; };
    auto move = VTweenFactory::BezierMove(o);
    for (int i = 0; i < 2; ++i) move.Run(0.125f);  // elapsed 0.25 is still waiting
    EXPECT_EQ(calls, 0);
    move.Run(0.125f);  // ends the delay, moves nothing yet
    EXPECT_EQ(calls, 0);
    move.Run(0.125f);
    EXPECT_EQ(calls, 1);
}

TEST(VTweenFactory, ChangingTheSharedOptionsBendsTheRestOfTheMove) {
    auto o = std::make_shared<VTweenFactory::BezierMoveOptions>();
    o->To = Vec2(4, 0);
    o->Duration = 1.0f;
    Vec2 last;
    o->CurPos = [&](Vec2 p) { last = p; };
    auto move = VTweenFactory::BezierMove(o);
    move.Run(0.5f);
    // The move shares this options object and reads To again on later updates, so editing it
    // redirects a move that is already running.
    o->To = Vec2(-4, 2);  // the target moved away
    while (move.Run(0.25f)) {
    }
    EXPECT_EQ(last, Vec2(-4, 2));
}

TEST(VTweenFactory, BezierMoveWithoutCurPosStillFinishes) {
    VTweenFactory::BezierMoveOptions o;
    int dones = 0;
    o.OnDone = [&] { ++dones; };
    auto move = VTweenFactory::BezierMove(o);
    // Passes only if the move copes with the unset callback and carries on to OnDone.
    while (move.Run(0.2f)) {
    }
    EXPECT_EQ(dones, 1);
}

}  // namespace
