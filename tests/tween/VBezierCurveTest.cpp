/*
 * Checks the Bezier formulas against known points, then plays curves with fixed time steps and
 * logs their events in order of arrival. A moving update emits Time first and Cur second; the one
 * that passes the duration emits exactly 1 and the exact target, then OnDone. Unlike
 * Interpolation, a curve returns true while waiting and already moves in the update that ends its
 * delay.
 */
#include "tween/VBezierCurve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Platform::Vec2;
using Velto::Tween::VBezierCurve;

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
}

TEST(VBezierCurve, QuadraticIsTheCubicWithTwoThirdsControlPoints) {
    // Degree elevation: catches a wrong Bernstein weight in either formula.
    const Vec2 p0(0.2f, -1.0f), p1(3.0f, 4.0f), p2(5.0f, 0.5f);
    const Vec2 c1 = p0 + (p1 - p0) * (2.0f / 3.0f);
    const Vec2 c2 = p2 + (p1 - p2) * (2.0f / 3.0f);
    // The terms of the inner control points vanish at t = 0 and t = 1, so only the values in
    // between can expose a wrong weight there.
    for (float t : {0.0f, 0.2f, 0.5f, 0.77f, 1.0f})
        ExpectNear(VBezierCurve::Quadratic(p0, p1, p2, t), VBezierCurve::Cubic(p0, c1, c2, p2, t));
}

TEST(VBezierCurve, CubicPassesThroughItsEndsAndBlendsInBetween) {
    const Vec2 p0(0, 0), p1(0, 1), p2(1, 1), p3(1, 0);
    ExpectNear(VBezierCurve::Cubic(p0, p1, p2, p3, 0.0f), p0);
    ExpectNear(VBezierCurve::Cubic(p0, p1, p2, p3, 1.0f), p3);
    // At t = 0.5 the weights are 1, 3, 3, 1 over 8: x = (3 + 1) / 8 and y = (3 + 3) / 8.
    ExpectNear(VBezierCurve::Cubic(p0, p1, p2, p3, 0.5f), Vec2(0.5f, 0.75f));
}

struct CurveLog {
    std::vector<std::string> events;
    std::vector<Vec2> points;
    std::vector<float> times;
    void Attach(VBezierCurve& c) {
        c.Cur += [this](Vec2 p) {
            points.push_back(p);
            events.push_back("cur");
        };
        c.Time += [this](float t) {
            times.push_back(t);
            events.push_back("time");
        };
        c.OnStart += [this] { events.push_back("start"); };
        c.OnDone += [this] { events.push_back("done"); };
    }
};

TEST(VBezierCurve, ZeroDelayEndsOnTheFirstUpdateWhichAlsoMoves) {
    VBezierCurve curve(Vec2(0, 0), Vec2(2, 0), Vec2(1, 2), 1.0f);
    CurveLog log;
    log.Attach(curve);
    EXPECT_TRUE(curve.Update(0.5f));
    EXPECT_EQ(log.events, (std::vector<std::string>{"start", "time", "cur"}));
    EXPECT_EQ(log.times, (std::vector<float>{0.5f}));
    // (from + 2 * control + to) / 4 at t = 0.5: x = (0 + 2 + 2) / 4 and y = (0 + 4 + 0) / 4.
    ExpectNear(log.points[0], Vec2(1, 1));
}

TEST(VBezierCurve, DelayEndingUpdateMovesWithTheSameDt) {
    VBezierCurve curve(Vec2(0, 0), Vec2(4, 0), Vec2(2, 0), 1.0f, 0.25f);
    CurveLog log;
    log.Attach(curve);
    EXPECT_TRUE(curve.Update(0.125f));
    EXPECT_TRUE(curve.Update(0.125f));  // 0.25 still waiting
    EXPECT_TRUE(log.events.empty());
    // The wait passes its 0.25 here, and the move gets the full 0.5 rather than a remainder, so
    // Time reports 0.5.
    EXPECT_TRUE(curve.Update(0.5f));
    EXPECT_EQ(log.events, (std::vector<std::string>{"start", "time", "cur"}));
    EXPECT_EQ(log.times.back(), 0.5f);
}

TEST(VBezierCurve, FinishingUpdateReportsTimeOneThenTheTargetThenDone) {
    const Vec2 to(3.3f, -1.9f);
    VBezierCurve curve(Vec2(0.1f, 0.7f), to, Vec2(-0.4f, 2.2f), 0.35f);
    CurveLog log;
    log.Attach(curve);
    int updates = 0;
    while (curve.Update(1.0f / 60.0f)) ++updates;
    ASSERT_GE(log.events.size(), 3u);
    const std::vector<std::string> tail(log.events.end() - 3, log.events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"time", "cur", "done"}));
    EXPECT_EQ(log.times.back(), 1.0f);
    EXPECT_EQ(log.points.back(), to);

    const auto count = log.events.size();
    EXPECT_FALSE(curve.Update(0.1f));
    EXPECT_EQ(log.events.size(), count);
    EXPECT_TRUE(curve.IsFinished());
}

TEST(VBezierCurve, OwnerMayDropTheCurveFromOnDone) {
    auto curve = std::make_unique<VBezierCurve>(Vec2(0, 0), Vec2(1, 1), Vec2(0, 1), 0.1f);
    // The reset deletes the curve while its Update is still running, so Update must not touch
    // members after raising OnDone.
    curve->OnDone += [&] { curve.reset(); };
    while (curve && curve->Update(0.05f)) {
    }
    EXPECT_EQ(curve, nullptr);
}

}  // namespace
