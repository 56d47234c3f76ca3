/*
 * Runs a particle pool inside a booted app and checks which copy an activation hands out, when a
 * copy goes back to rest, and what an id with no idle copy left does. Build registers a scene and
 * boots it, the scene builder stores the pool and the starter in the fixture, and the tests then
 * activate, stop or release copies and step frames of fixed length. Results are compared by
 * pointer, which is how reuse of a copy is told from a new one.
 */
#include "input/VParticlePool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SceneStarter.h"
#include "core/VEngine.h"
#include "platform/App.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Node.h"

namespace {

using Platform::Node;
using Platform::ParticleSystem;
using Platform::Vec3;
using Platform::World;
using Velto::TwoDee::TemplateConfig;
using Velto::TwoDee::VParticleObject;
using Velto::TwoDee::VParticlePool;

// A sparkle lives 0.3 seconds, so it is still playing after two of these steps (0.2) and well over
// after ten (1.0).
constexpr float kDt = 0.1f;

// A one-shot sparkle: four still particles at once, gone after 0.3 seconds. It sits at depth -1.
Platform::NodeTemplate Sparkle() {
    return {"sparkle", [](Node& n) {
                // A depth other than zero lets the position test tell the template's z from the
                // requested z of 7.
                n.SetLocalPosition({0, 0, -1});
                auto& ps = n.AddComponent<ParticleSystem>();
                ps.duration = 0.2f;
                ps.bursts = {{0, 4}};
                ps.startLifetimeMin = ps.startLifetimeMax = 0.3f;
                // Without speed a particle stays where it was born, so its position can be
                // compared exactly.
                ps.startSpeedMin = ps.startSpeedMax = 0;
            }};
}

// A swirl that never stops by itself: a steady stream of still particles.
Platform::NodeTemplate Swirl() {
    return {"swirl", [](Node& n) {
                auto& ps = n.AddComponent<ParticleSystem>();
                ps.loop = true;
                // At this rate one 0.1 second step covers about ten particles, enough for the
                // streak test to inspect after a single frame.
                ps.rateOverTime = 100;
                ps.startSpeedMin = ps.startSpeedMax = 0;
            }};
}

// Growth is off unless asked for, so by default an id has no more than initCount copies to give.
TemplateConfig Entry(std::string id, Platform::NodeTemplate effect, int initCount, bool grow = false) {
    return {.particleTemplate = std::move(effect),
            .id = std::move(id),
            .initCount = initCount,
            .cloneWhenEmpty = grow};
}

// A scene with an engine, the pool on its own node at the origin and a starter that drives it.
class VParticlePoolTest : public ::testing::Test {
  protected:
    void Build(std::vector<TemplateConfig> templates) {
        // The list is captured by value because the builder outlives this call: it runs again when
        // the scene is reloaded.
        app.Scenes().Register({"Game", [this, templates](World& w) {
                                   w.CreateRoot("Engine").AddComponent<Velto::VEngine>();
                                   Node& poolNode = w.CreateRoot("Particles");
                                   pool = &poolNode.AddComponent<VParticlePool>();
                                   pool->templates = templates;
                                   auto& s = w.CreateRoot("Starter").AddComponent<Velto::SceneStarter>();
                                   // The starter reaches the pool through this node reference, and
                                   // GetController in the first test relies on it.
                                   s.m_sceneControllerObjs.push_back(poolNode.Ref());
                                   starter = &s;
                               }});
        app.Boot();
        // One step lets the start stage run, so the copies already exist when Build returns.
        app.Step(kDt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step(kDt);
    }
    Node& PoolNode() const { return pool->GetNode(); }
    // Looks at the node's own active flag, which is off for a copy at rest and on for one that is
    // out.
    static bool Shown(const VParticleObject* obj) { return obj->Particle()->GetNode().ActiveSelf(); }

    Platform::App app;
    // Written by the scene builder, so it is null until Build and points at the new pool after a
    // reload.
    VParticlePool* pool = nullptr;
    Velto::SceneStarter* starter = nullptr;
};

}  // namespace

TEST_F(VParticlePoolTest, CopiesAreMadeAtStartIdleAndHiddenAndControllersFindThePool) {
    Build({Entry("sparkle", Sparkle(), 2), Entry("swirl", Swirl(), 1)});
    EXPECT_EQ(starter->GetController<VParticlePool>(), pool);
    // Two sparkles and one swirl, all children of the pool's node, before anything was activated.
    ASSERT_EQ(PoolNode().ChildCount(), 3u);
    for (auto& child : PoolNode().Children()) {
        EXPECT_FALSE(child->ActiveSelf());
        EXPECT_FALSE(child->GetComponent<ParticleSystem>()->IsPlaying());
    }
}

TEST_F(VParticlePoolTest, WithoutGrowthAThirdRequestIsRefusedAndAFinishedCopyIsReused) {
    Build({Entry("sparkle", Sparkle(), 2)});
    VParticleObject* a = pool->Activate("sparkle", {0, 0});
    VParticleObject* b = pool->Activate("sparkle", {1, 0});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // Both copies are out and growth is off, so the request gets null and playing copies are left
    // alone.
    EXPECT_EQ(pool->Activate("sparkle", {2, 0}), nullptr);
    EXPECT_EQ(PoolNode().ChildCount(), 2u) << "no growth";

    // After 0.2 seconds neither sparkle has run out, so b comes back through Release alone while a
    // is still out. That leaves b as the one possible answer below.
    Frames(2);
    b->Release();
    EXPECT_FALSE(Shown(b));
    EXPECT_EQ(pool->Activate("sparkle", {2, 0}), b) << "the released copy is the idle one";
}

TEST_F(VParticlePoolTest, FinishedEffectsReturnToThePoolByThemselves) {
    Build({Entry("sparkle", Sparkle(), 2)});
    VParticleObject* a = pool->Activate("sparkle", {0, 0});
    VParticleObject* b = pool->Activate("sparkle", {1, 0});
    Frames(2);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_TRUE(Shown(a));
    // Ten frames in total make one second, far past the 0.3 seconds a sparkle lives, and nobody
    // called Release.
    Frames(8);
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(Shown(b));
    // Idle copies form a queue: a was activated before b and returns ahead of it, so it is handed
    // out first.
    EXPECT_EQ(pool->Activate("sparkle", {0, 0}), a) << "first released, first reused";
    EXPECT_EQ(pool->Activate("sparkle", {0, 0}), b);
}

TEST_F(VParticlePoolTest, WithGrowthAnIdThatRunsDryGrowsByItsInitCount) {
    Build({Entry("sparkle", Sparkle(), 2, true)});
    VParticleObject* a = pool->Activate("sparkle", {0, 0});
    VParticleObject* b = pool->Activate("sparkle", {0, 0});
    VParticleObject* c = pool->Activate("sparkle", {0, 0});
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    // The third request found the id empty and added initCount copies at once: 2 + 2 = 4. One
    // became c, the other waits for the next request.
    EXPECT_EQ(PoolNode().ChildCount(), 4u);
    EXPECT_TRUE(Shown(c));
    EXPECT_TRUE(c->IsPlaying());

    VParticleObject* d = pool->Activate("sparkle", {0, 0});
    EXPECT_NE(d, c);
    EXPECT_EQ(PoolNode().ChildCount(), 4u) << "the second new copy was still idle";
    // With a, b, c and d all out, the fifth request grows the id again, from 4 children to 6.
    EXPECT_NE(pool->Activate("sparkle", {0, 0}), nullptr);
    EXPECT_EQ(PoolNode().ChildCount(), 6u);
}

TEST_F(VParticlePoolTest, StopReleasesTheEarliestActiveCopyAndReportsWhenNoneIsLeft) {
    Build({Entry("swirl", Swirl(), 2)});
    VParticleObject* first = pool->Activate("swirl", {0, 0});
    VParticleObject* second = pool->Activate("swirl", {5, 0});
    Frames(3);

    // Stop takes an id, not a copy, and picks by activation order: first goes now, second on the
    // next call, and the third call finds none and returns false.
    EXPECT_TRUE(pool->Stop("swirl"));
    EXPECT_FALSE(Shown(first));
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_TRUE(pool->Stop("swirl"));
    EXPECT_FALSE(second->IsPlaying());
    EXPECT_FALSE(pool->Stop("swirl"));
    EXPECT_FALSE(pool->Stop("sparkle")) << "an unknown id has nothing to stop";
}

TEST_F(VParticlePoolTest, AnEffectPlaysAtTheRequestedXAndYAtItsTemplatesDepth) {
    Build({Entry("sparkle", Sparkle(), 1)});
    VParticleObject* obj = pool->Activate("sparkle", Vec3{3, 2, 7});
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->Position(), (Vec3{3, 2, -1}));
    // The burst needs a frame to be emitted before there are particles to look at.
    Frames(1);
    const auto particles = obj->Particle()->Particles();
    ASSERT_EQ(particles.size(), 4u);
    for (const auto& p : particles) EXPECT_EQ(p.position, (Vec3{3, 2, -1}));
}

TEST_F(VParticlePoolTest, ASteadyEmitterStartsAtItsNewSpotWithoutAStreakFromWhereItLastStood) {
    Build({Entry("swirl", Swirl(), 1)});
    VParticleObject* obj = pool->Activate("swirl", {20, 0});
    Frames(1);
    const auto particles = obj->Particle()->Particles();
    ASSERT_FALSE(particles.empty());
    // The pool's node stands at x = 0. An emitter that spread its output between its last place
    // and the new one would leave particles at x values between 0 and 20.
    for (const auto& p : particles) EXPECT_FLOAT_EQ(p.position.x, 20);
}

TEST_F(VParticlePoolTest, ALoopingEffectStaysOutUntilReleasedAndASecondReleaseChangesNothing) {
    Build({Entry("swirl", Swirl(), 1)});
    VParticleObject* obj = pool->Activate("swirl", {0, 0});
    // Three seconds pass, and the looping copy must not be taken for a finished one.
    Frames(30);
    EXPECT_TRUE(obj->IsPlaying());
    EXPECT_EQ(pool->Activate("swirl", {0, 0}), nullptr);

    obj->Release();
    // If this call queued the copy again, both activations below would return obj, and two callers
    // would share one effect.
    obj->Release();
    EXPECT_FALSE(Shown(obj));
    EXPECT_EQ(pool->Activate("swirl", {0, 0}), obj);
    EXPECT_EQ(pool->Activate("swirl", {0, 0}), nullptr) << "released twice, queued once";
}

TEST_F(VParticlePoolTest, UnknownIdsAndTemplatesWithoutAParticleSystemGiveNothing) {
    Build(
        {Entry("empty", Platform::NodeTemplate{"empty", nullptr}, 2, true), Entry("sparkle", Sparkle(), 1)});
    Frames(1);
    EXPECT_EQ(pool->Activate("nope", {0, 0}), nullptr);
    EXPECT_EQ(pool->Activate("empty", {0, 0}), nullptr);
    // The children are counted after another frame, so that copies being removed have time to go.
    Frames(1);
    EXPECT_EQ(PoolNode().ChildCount(), 1u) << "the unusable copies were taken away";
}

TEST_F(VParticlePoolTest, ReloadingTheSceneWithEffectsOutLeavesNothingBehind) {
    Build({Entry("swirl", Swirl(), 1), Entry("sparkle", Sparkle(), 1)});
    pool->Activate("swirl", {0, 0});
    pool->Activate("sparkle", {0, 0});
    Frames(2);
    // The builder runs again here and replaces pool, so pointers to the earlier pool or its copies
    // must not be used from this point on.
    app.Scenes().LoadSceneNow("Game");
    Frames(2);
    EXPECT_NE(pool->Activate("swirl", {0, 0}), nullptr);
    Frames(2);
}
