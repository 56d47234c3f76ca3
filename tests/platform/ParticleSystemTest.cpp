/*
 * Runs particle systems inside a real App in fixed steps and checks the number and state of their
 * particles. A test sets the public fields, or applies a whole look at once, then starts emission
 * with Play or adds particles directly with Emit. Each call of Frames moves the app forward, which
 * emits, ages, moves and removes particles. Play, Stop and IsPlaying also reach systems on nodes
 * below unless told otherwise. Where values are random, the tests check bounds and spread instead
 * of exact numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/App.h"
#include "platform/render/ParticleSystem.h"

using Platform::App;
using Platform::Node;
using Platform::ParticleSystem;

namespace {

// An eighth of a second is exact in binary, so sums of steps carry no rounding error: four steps
// are exactly 0.5 and meet a burst set for that time.
constexpr float kDt = 0.125f;

class ParticleSystemTest : public ::testing::Test {
  protected:
    // A life of 10 seconds and no speed mean that particles neither die nor drift during a short
    // test, so counts show emission alone. Tests about life or motion set their own values
    // afterwards.
    ParticleSystem& MakeSystem(Node& node) {
        auto& ps = node.AddComponent<ParticleSystem>();
        ps.startLifetimeMin = ps.startLifetimeMax = 10;
        ps.startSpeedMin = ps.startSpeedMax = 0;
        return ps;
    }
    ParticleSystem& MakeSystem(const std::string& name = "fx") {
        return MakeSystem(app.GetWorld().CreateRoot(name));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step(kDt);
    }
    App app;
};

std::size_t Alive(const ParticleSystem& ps) {
    return ps.Particles().size();
}

}  // namespace

TEST_F(ParticleSystemTest, BurstsEmitTheirCountWhenTheirTimeComes) {
    ParticleSystem& ps = MakeSystem();
    ps.bursts = {{0.5f, 3}, {0, 5}};  // out of order on purpose
    ps.Play();
    EXPECT_TRUE(ps.IsPlaying());
    // The first step fires the burst at time 0. After three steps the time is 0.375 and nothing is
    // added; the fourth reaches 0.5 and adds 3 to the 5.
    Frames(1);
    EXPECT_EQ(Alive(ps), 5u);
    Frames(2);
    EXPECT_EQ(Alive(ps), 5u);
    Frames(1);
    EXPECT_EQ(Alive(ps), 8u);
    Frames(8);
    EXPECT_EQ(Alive(ps), 8u) << "one play fires each burst once";
}

TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifetimeAndThenItStopsPlaying) {
    ParticleSystem& ps = MakeSystem();
    ps.duration = 0.25f;
    ps.startLifetimeMin = ps.startLifetimeMax = 0.5f;
    ps.bursts = {{0, 4}};
    ps.Play();
    // Two steps use up the duration of 0.25, which ends emission but not the effect.
    Frames(2);
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying()) << "emission is over but particles are alive";
    // Particles born in the first step do not age in it. After four steps they have lived 0.375 of
    // their 0.5 seconds, and the fifth step completes their life and removes them.
    Frames(2);
    EXPECT_EQ(Alive(ps), 4u);
    Frames(1);
    EXPECT_EQ(Alive(ps), 0u) << "half a second after their birth";
    EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsAcrossTheDuration) {
    ParticleSystem& ps = MakeSystem();
    ps.rateOverTime = 20;
    ps.duration = 1;
    ps.Play();
    // Half a second at 20 per second gives 10. The next eight steps run to 1.5 seconds, but
    // emission ends at the duration of 1, so the total stops at 20.
    Frames(4);
    EXPECT_EQ(Alive(ps), 10u);
    Frames(8);
    EXPECT_EQ(Alive(ps), 20u);
}

TEST_F(ParticleSystemTest, LoopingEmissionRepeatsItsBurstsUntilStopped) {
    ParticleSystem& ps = MakeSystem();
    ps.loop = true;
    ps.duration = 0.5f;
    ps.bursts = {{0, 2}};
    ps.Play();
    Frames(9);  // t = 1.125: cycles starting at 0, 0.5 and 1.0
    EXPECT_EQ(Alive(ps), 6u);
    ps.Stop();
    // Another second would have covered the cycles at 1.5 and 2.0, so an unchanged count shows
    // that looping has ended.
    Frames(8);
    EXPECT_EQ(Alive(ps), 6u) << "stopping ends emission, not the particles";
    ps.Stop(true, true);
    EXPECT_EQ(Alive(ps), 0u);
    EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEveryWayOfEmitting) {
    ParticleSystem& ps = MakeSystem();
    ps.maxParticles = 50;
    ps.rateOverTime = 1000;
    ps.bursts = {{0, 30}};
    ps.Play();
    // Half a second at 1000 per second asks for 500 particles on top of the burst of 30, yet the
    // count stops at 50. Emit then finds no room and adds nothing.
    Frames(4);
    EXPECT_EQ(Alive(ps), 50u);
    ps.Emit(10);
    EXPECT_EQ(Alive(ps), 50u);
}

TEST_F(ParticleSystemTest, SteadyPlayKeepsItsParticleBuffer) {
    ParticleSystem& ps = MakeSystem();
    ps.loop = true;
    ps.maxParticles = 64;
    ps.rateOverTime = 200;
    // About 25 births are due per step and no particle lives longer than 0.4 seconds, so slots are
    // freed and refilled throughout the hundred steps.
    ps.startLifetimeMin = 0.1f, ps.startLifetimeMax = 0.4f;
    ps.Play();
    Frames(1);
    // An unchanged address means the storage was not reallocated. It is taken after one step, once
    // the system has begun to fill it.
    const auto* buffer = ps.Particles().data();
    Frames(100);
    EXPECT_EQ(ps.Particles().data(), buffer) << "the buffer was reserved at Play and never grows";
}

TEST_F(ParticleSystemTest, ParticlesStayInTheWorldWhenTheEmitterMoves) {
    ParticleSystem& ps = MakeSystem();
    ps.GetNode().SetPosition({2, 1, -1});
    // Emit places the particles at once, from the node's position at that moment. They hold world
    // positions, so the move on the next line must not carry them along.
    ps.Emit(3);
    ps.GetNode().SetPosition({10, 10, 0});
    Frames(2);
    for (auto& p : ps.Particles()) {
        EXPECT_FLOAT_EQ(p.position.x, 2);
        EXPECT_FLOAT_EQ(p.position.y, 1);
        EXPECT_FLOAT_EQ(p.position.z, -1);
    }
}

TEST_F(ParticleSystemTest, GravitySizeAndColourFollowTheParticleLife) {
    ParticleSystem& ps = MakeSystem();
    ps.gravity = 8;
    ps.startLifetimeMin = ps.startLifetimeMax = 1;
    ps.startSizeMin = ps.startSizeMax = 0.4f;
    ps.sizeOverLifeEnd = 0;
    ps.startColor = {1, 0, 0, 1};
    ps.endColor = {0, 0, 1, 0};
    ps.Emit(1);
    Frames(4);
    ASSERT_EQ(Alive(ps), 1u);
    // Four steps are half of the one-second life, so size is halfway from 0.4 to 0 and each
    // changing colour channel is halfway between its ends. Emit ran before the first step, so all
    // four steps count towards the age.
    const auto& p = ps.Particles()[0];
    // Semi-implicit steps of 1/8 s: velocity -1, -2, -3, -4 gives y = -(1+2+3+4)/8.
    EXPECT_FLOAT_EQ(p.position.y, -1.25f);
    EXPECT_FLOAT_EQ(p.velocity.y, -4);
    EXPECT_FLOAT_EQ(p.size, 0.2f);
    EXPECT_FLOAT_EQ(p.color.r, 0.5f);
    EXPECT_FLOAT_EQ(p.color.b, 0.5f);
    EXPECT_FLOAT_EQ(p.color.a, 0.5f);
}

TEST_F(ParticleSystemTest, EmissionStaysInsideItsShapeSpeedAndCone) {
    ParticleSystem& ps = MakeSystem();
    ps.GetNode().SetPosition({1, 1, 0});
    ps.GetNode().SetRotation(90);  // the cone turns with the emitter
    ps.shapeRadius = 0.5f;
    ps.startSpeedMin = 2, ps.startSpeedMax = 3;
    ps.directionDegrees = 0;
    // The spread is the full width of the cone. Direction 0 plus the node's 90 degrees gives a
    // centre of 90, and half of 60 to each side gives the range from 60 to 120 checked below.
    ps.spreadDegrees = 60;
    ps.angularSpeedMax = 90;
    ps.Emit(200);
    ASSERT_EQ(Alive(ps), 200u);
    // Both start far outside any real angle, so the first particle replaces them.
    float minAngle = 1e9f, maxAngle = -1e9f;
    for (auto& p : ps.Particles()) {
        EXPECT_LE(std::hypot(p.position.x - 1, p.position.y - 1), 0.5f + 1e-5f);
        const float speed = std::hypot(p.velocity.x, p.velocity.y);
        EXPECT_GE(speed, 2 - 1e-4f);
        EXPECT_LE(speed, 3 + 1e-4f);
        const float angle = std::atan2(p.velocity.y, p.velocity.x) * 180 / 3.14159265f;
        minAngle = std::min(minAngle, angle), maxAngle = std::max(maxAngle, angle);
        EXPECT_LE(std::abs(p.angularVelocity), 90);
    }
    EXPECT_GE(minAngle, 60 - 1e-3f);
    EXPECT_LE(maxAngle, 120 + 1e-3f);
    // The outer 10 degrees at each edge are a sixth of the cone. With 200 particles spread evenly,
    // it is practically impossible for either edge to stay empty.
    EXPECT_LT(minAngle, 70) << "the spread is used, not just its centre";
    EXPECT_GT(maxAngle, 110);
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheActiveSystemsBelow) {
    ParticleSystem& parent = MakeSystem("parent");
    parent.bursts = {{0, 1}};
    parent.duration = 0.125f;
    parent.startLifetimeMin = parent.startLifetimeMax = 0.125f;
    // The node between has no system of its own, so Play has to search the whole subtree and not
    // just the direct children.
    ParticleSystem& child = MakeSystem(parent.GetNode().CreateChild("child").CreateChild("grandchild"));
    child.duration = 2;
    child.rateOverTime = 8;
    Node& hidden = parent.GetNode().CreateChild("hidden");
    ParticleSystem& off = MakeSystem(hidden);
    hidden.SetActive(false);

    // Passing false limits the call to this system. It is then stopped so that the plain Play
    // below starts the whole effect afresh.
    parent.Play(false);
    EXPECT_FALSE(child.IsEmitting());
    parent.Stop();
    parent.Play();
    EXPECT_TRUE(child.IsEmitting());
    EXPECT_FALSE(off.IsEmitting()) << "a hidden part of an effect stays out";
    // After three steps the parent's only particle, born in the first step with a life of one
    // step, is gone and its duration is over. The child has a duration of 2 and still emits.
    Frames(3);
    EXPECT_FALSE(parent.IsPlaying(false));
    EXPECT_TRUE(parent.IsPlaying()) << "a child still emitting keeps the effect playing";
    parent.Stop(true, true);
    EXPECT_FALSE(parent.IsPlaying());
    EXPECT_EQ(Alive(child), 0u);
}

TEST_F(ParticleSystemTest, HidingTheNodeEndsTheEffect) {
    ParticleSystem& ps = MakeSystem();
    ps.loop = true;
    ps.rateOverTime = 16;
    ps.playOnStart = true;
    Frames(2);
    EXPECT_GT(Alive(ps), 0u);
    // No step runs between the switch and the check, so hiding must end the effect at once.
    // Showing the node again must likewise start it at once.
    ps.GetNode().SetActive(false);
    EXPECT_FALSE(ps.IsPlaying());
    ps.GetNode().SetActive(true);
    EXPECT_TRUE(ps.IsEmitting()) << "playOnStart plays again when shown";
}

TEST_F(ParticleSystemTest, ALookIsTakenWholeSoAnAppliedDefaultLookIsAFreshSystem) {
    // Both systems are added directly because MakeSystem changes lifetime and speed, which would
    // spoil the comparison with the defaults.
    auto& fresh = app.GetWorld().CreateRoot("fresh").AddComponent<ParticleSystem>();
    auto& ps = app.GetWorld().CreateRoot("reused").AddComponent<ParticleSystem>();
    // An earlier look left everything changed.
    ps.Apply({.startColor = {1, 0, 0, 1},
              .endColor = {0, 1, 0, 1},
              .sortingOrder = 7,
              .duration = 3,
              .loop = true,
              .rateOverTime = 9,
              .bursts = {{0, 4}},
              .lifetime = {2, 3},
              .speed = 5,
              .size = {1, 2},
              .sizeOverLifeEnd = 0.5f,
              .directionDegrees = -90,
              .spreadDegrees = 20,
              .shapeRadius = 1,
              .gravity = 9,
              .angularSpeedMax = 45,
              .randomStartRotation = true,
              .maxParticles = 12});
    ps.Apply({});
    // Gathers the settings into one tuple so that a single comparison covers them. A setting added
    // to the look needs an entry here too, or its default goes unchecked.
    auto config = [](const ParticleSystem& s) {
        return std::tuple{s.startColor.r,
                          s.startColor.a,
                          s.endColor.g,
                          s.endColor.a,
                          s.sortingOrder,
                          s.duration,
                          s.loop,
                          s.rateOverTime,
                          s.bursts.size(),
                          s.startLifetimeMin,
                          s.startLifetimeMax,
                          s.startSpeedMin,
                          s.startSpeedMax,
                          s.startSizeMin,
                          s.startSizeMax,
                          s.sizeOverLifeEnd,
                          s.directionDegrees,
                          s.spreadDegrees,
                          s.shapeRadius,
                          s.gravity,
                          s.angularSpeedMax,
                          s.randomStartRotation,
                          s.maxParticles};
    };
    EXPECT_EQ(config(ps), config(fresh)) << "a look's defaults are the system's own";
}

TEST_F(ParticleSystemTest, ALooksRangesAreDrawnFromAndASingleNumberIsFixed) {
    ParticleSystem& ps = MakeSystem();
    // Lifetime is given as a range, while speed and size are single numbers that stand for both
    // ends of their range, so each particle gets exactly that value.
    ps.Apply({.bursts = {{0, 30}}, .lifetime = {0.25f, 0.5f}, .speed = 0, .size = 0.5f});
    ps.Play();
    Frames(1);
    ASSERT_EQ(Alive(ps), 30u);
    // Both start outside the range of 0.25 to 0.5 on the far side, so the first particle sets them
    // both.
    float shortest = 1, longest = 0;
    for (const Platform::Particle& p : ps.Particles()) {
        EXPECT_FLOAT_EQ(p.startSize, 0.5f);
        EXPECT_FLOAT_EQ(p.velocity.x, 0);
        EXPECT_FLOAT_EQ(p.velocity.y, 0);
        shortest = std::min(shortest, p.lifetime);
        longest = std::max(longest, p.lifetime);
    }
    EXPECT_GE(shortest, 0.25f);
    EXPECT_LE(longest, 0.5f);
    EXPECT_GT(longest - shortest, 0.1f) << "thirty lifetimes drawn from a quarter of a second";
}
