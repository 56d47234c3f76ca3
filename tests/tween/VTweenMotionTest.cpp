/*
 * Steps three kinds of motion tween by hand: one that circles a centre, one that throws along an
 * arc, and one that waves around a position. No engine or scene is involved; a test sets the
 * options, subscribes a callback, calls Update with chosen time steps and compares what arrives
 * with values worked out by hand. The projectile also needs Launch before its updates. Steps such
 * as 0.25 and 0.5 are exact in binary, so progress can be compared with plain equality.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tween/VTweenCircular.h"
#include "tween/VTweenProjectile.h"
#include "tween/VTweenWavy.h"

namespace {

using Platform::Vec2;
using namespace Velto::Tween;

constexpr float Pi = 3.1415927f;

void ExpectNear(Vec2 a, Vec2 b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

TEST(VTweenCircular, TurnsCounterClockwiseFromTheRightOfTheCentre) {
    // The speed is in radians per second: a 0.25 s step turns by Pi / 4, so the first point is off
    // the centre by 2 * cos(Pi / 4) = sqrt(2) on both axes. The second step reaches Pi / 2,
    // straight above at 4 + 2 = 6.
    VTweenCircular circle(Vec2(3, 4), 2.0f, Pi);
    std::vector<Vec2> points;
    circle.OnLerp += [&](Vec2 p) { points.push_back(p); };
    circle.Update(0.25f);
    circle.Update(0.25f);
    ASSERT_EQ(points.size(), 2u);
    // The angle grows before each point: the first is already a quarter of the way to the top.
    ExpectNear(points[0], Vec2(3 + std::sqrt(2.0f), 4 + std::sqrt(2.0f)));
    ExpectNear(points[1], Vec2(3, 6));
}

TEST(VTweenCircular, CentreDefaultsToTheOrigin) {
    VTweenCircular circle(1.0f, -Pi);
    Vec2 p;
    circle.OnLerp += [&](Vec2 v) { p = v; };
    circle.Update(0.5f);
    ExpectNear(p, Vec2(0, -1));  // a negative speed turns clockwise
}

// Each test takes its own copy of this one-second throw and adds its callbacks before building the
// tween. With this duration a 0.25 s update is a quarter of the progress.
VTweenProjectile::Options Throw() {
    VTweenProjectile::Options o;
    o.From = Vec2(0, 0);
    o.To = Vec2(4, 2);
    o.Duration = 1.0f;
    o.ArcHeight = 1.0f;
    return o;
}

TEST(VTweenProjectile, ArcLiftsTheLineByItsHeightHalfWayAndLandsOnTarget) {
    auto o = Throw();
    std::vector<VTweenProjectile::LaunchEv> evs;
    int dones = 0;
    o.OnLaunching = [&](VTweenProjectile::LaunchEv ev) { evs.push_back(ev); };
    o.OnDone = [&] { ++dones; };
    VTweenProjectile p(o);
    p.Launch();
    // Six updates bring five events, so the last one runs after the throw is over and must neither
    // move it nor raise OnDone again.
    for (int i = 0; i < 6; ++i) p.Update(0.25f);
    ASSERT_EQ(evs.size(), 5u);
    EXPECT_EQ(evs[1].LerpProgress, 0.5f);
    ExpectNear(evs[1].Pos, Vec2(2, 1 + 1));  // on the line y = 1, lifted by ArcHeight
    EXPECT_EQ(evs.back().LerpProgress, 1.0f);
    EXPECT_EQ(evs.back().Pos, Vec2(4, 2));
    EXPECT_EQ(p.CurPos(), Vec2(4, 2));
    EXPECT_EQ(dones, 1);
    EXPECT_FALSE(p.IsLaunching());
    EXPECT_FALSE(p.IsPlaying().Value());
}

TEST(VTweenProjectile, SecondLaunchDuringALaunchChangesNothing) {
    auto o = Throw();
    std::vector<float> progress;
    o.OnLaunching = [&](VTweenProjectile::LaunchEv ev) { progress.push_back(ev.LerpProgress); };
    VTweenProjectile p(o);
    p.Launch();
    p.Update(0.25f);
    p.Launch();
    p.Update(0.25f);
    // A restart would report 0.25 twice; 0.5 shows that the second Launch left the elapsed time
    // alone.
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f}));
}

TEST(VTweenProjectile, CanBeLaunchedAgainFromItsOnDone) {
    auto o = Throw();
    int dones = 0;
    // The callback has to be in the options before the tween exists, so it reaches the tween
    // through a pointer that is filled in after construction and before the first Launch.
    VTweenProjectile* self = nullptr;
    o.OnDone = [&] {
        // The relaunch must be accepted while OnDone is still running, so the tween has to count
        // as finished by then. The counter stops a third throw.
        if (++dones < 2) self->Launch();
    };
    VTweenProjectile p(o);
    self = &p;
    p.Launch();
    for (int i = 0; i < 12; ++i) p.Update(0.25f);
    EXPECT_EQ(dones, 2);
}

TEST(VTweenProjectile, OnStartComesOnlyAtTheEndOfAStartDelay) {
    auto o = Throw();
    int starts = 0;
    o.OnStart = [&] { ++starts; };
    VTweenProjectile quick(o);
    quick.Launch();
    for (int i = 0; i < 6; ++i) quick.Update(0.25f);
    EXPECT_EQ(starts, 0);

    o.StartDelay = 0.25f;
    int launching = 0;
    o.OnLaunching = [&](VTweenProjectile::LaunchEv) { ++launching; };
    VTweenProjectile delayed(o);
    delayed.Launch();
    delayed.Update(0.25f);
    delayed.Update(0.25f);  // ends the delay
    EXPECT_EQ(starts, 1);
    // The update that ends the delay does not move the projectile as well; the first OnLaunching
    // comes with the next one.
    EXPECT_EQ(launching, 0);
    delayed.Update(0.25f);
    EXPECT_EQ(launching, 1);
}

TEST(VTweenWavy, AddsTheWaveAcrossAndTheDriftAlong) {
    Vec2 pos(1, 2);
    float now = 0.1f;
    VTweenWavy::Options o;
    o.Magnitude = 0.5f;
    o.Frequency = 5.0f;
    o.Speed = 2.0f;
    o.Pos = [&] { return pos; };
    o.Clock = [&] { return now; };
    VTweenWavy horizontal(o);
    Vec2 out;
    horizontal.CurPos += [&](Vec2 v) { out = v; };
    horizontal.Update(0.25f);
    // The drift is Speed * step = 2 * 0.25 = 0.5 along x. The wave is Magnitude * sin(clock *
    // Frequency) = 0.5 * sin(0.1 * 5) across it, so the step length has no part in the wave when a
    // clock is given.
    ExpectNear(out, Vec2(1 + 0.5f, 2 + 0.5f * std::sin(0.5f)));

    o.Dir = VTweenWavy::Direction::Vertical;
    VTweenWavy vertical(o);
    vertical.CurPos += [&](Vec2 v) { out = v; };
    vertical.Update(0.25f);
    ExpectNear(out, Vec2(1 + 0.5f * std::sin(0.5f), 2 + 0.5f));
}

TEST(VTweenWavy, WithoutAClockCountsItsOwnTime) {
    VTweenWavy::Options o;
    o.Magnitude = 1.0f;
    o.Frequency = 2.0f;
    o.Pos = [] { return Vec2(0, 0); };
    VTweenWavy wavy(o);
    Vec2 out;
    wavy.CurPos += [&](Vec2 v) { out = v; };
    wavy.Update(0.25f);
    wavy.Update(0.5f);
    // The steps add up to 0.25 + 0.5 = 0.75 s, and the second one is already included when its
    // point is raised.
    EXPECT_NEAR(out.y, std::sin(0.75f * 2.0f), 1e-6f);
}

TEST(VTweenWavy, WithoutAPositionItDoesNothing) {
    VTweenWavy wavy(VTweenWavy::Options{});
    int calls = 0;
    wavy.CurPos += [&](Vec2) { ++calls; };
    wavy.Update(0.1f);
    EXPECT_EQ(calls, 0);
}

}  // namespace
