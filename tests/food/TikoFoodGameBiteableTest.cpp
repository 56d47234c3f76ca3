/*
 * Drives biting through real taps: a test boots a scene with a cake, taps world positions, then
 * reads the bite list, the reported numbers, the sound, the crumbs and the shake. A tap counts
 * when it hits the cake's collider and also lies within the bounds of one of its renderers. The
 * first such tap turns the template mask itself into a bite; a later one adds a copy under "Bites"
 * or, close to an earlier bite, moves and widens that one. Nodes are looked up by path at every
 * call, so the helpers stay right after a second boot.
 */
#include "food/TikoFoodGameBiteable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FoodRig.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

using namespace FoodTest;
using Platform::Node;
using Platform::SpriteMask;
using Platform::Vec2;
using Tiko::Food::TikoFoodGameBiteable;

namespace {

constexpr Vec2 kCake{1, 0.5f};

// Under "Food": a cake of 3 x 3 units at (1, 0.5) that can be bitten, its collider reaching a unit
// further each way than the picture, the inactive bite shape under "Bites", and a cone of 1 x 2 units
// right below the cake whose renderer is inactive but still counts as food.
class BiteTest : public FoodScene {
  protected:
    void SetUp() override {
        FoodScene::SetUp();
        AddSound("bite");
        particleTemplates = {{.particleTemplate = {"crumbs",
                                                   [](Node& n) {
                                                       auto& ps = n.AddComponent<Platform::ParticleSystem>();
                                                       ps.duration = 0.2f;
                                                       ps.bursts = {{0, 6}};
                                                       ps.startLifetimeMin = ps.startLifetimeMax = 0.3f;
                                                   }},
                              .id = "crumbs",
                              .initCount = 2}};
        food = [](Node& root, Node&) {
            Node& cake = root.CreateChild("Cake");
            cake.SetPosition({kCake.x, kCake.y, 0});
            // Centred on (1, 0.5), the collider spans x -1.5 to 3.5 and y -3.5 to 4.5, while the
            // picture spans only x -0.5 to 2.5 and y -1 to 2. The gap between them is where a tap
            // reaches the cake yet misses the food.
            cake.AddComponent<Platform::BoxCollider2D>().size = {5, 8};
            Node& picture = cake.CreateChild("Picture");
            auto& sr = picture.AddComponent<Platform::SpriteRenderer>();
            sr.sprite = SpriteOfUnits(3, 3);
            // A sprite visible outside masks loses the area under each active mask, which is what
            // makes a bite look like a hole.
            sr.maskInteraction = Platform::MaskInteraction::VisibleOutsideMask;
            Node& cone = cake.CreateChild("Cone");
            // In world units the cone covers y -3 to -1, so it starts where the picture ends and
            // still lies within the collider.
            cone.SetLocalPosition({0, -2.5f, 0});
            auto& coneSr = cone.AddComponent<Platform::SpriteRenderer>();
            coneSr.sprite = SpriteOfUnits(1, 2);
            cone.SetActive(false);
            Node& bites = cake.CreateChild("Bites");
            Node& bite = bites.CreateChild("Bite");
            auto& mask = bite.AddComponent<SpriteMask>();
            mask.sprite = SpriteOfUnits(1, 1);
            bite.SetActive(false);

            auto& b = cake.AddComponent<TikoFoodGameBiteable>();
            b.template_ = &mask;
            b.srBounds = {&sr, &coneSr};
            b.rangeScale = {0.8f, 1.2f};
            b.rangeRotation = {10, 50};
            b.particleBite = "crumbs";
            b.sfxBite = "bite";
            // Only the picture is jolted. The collider and "Bites" hang on the cake itself, so tap
            // positions and bite positions hold still during a shake.
            b.shakeTarget = &picture;
            b.shakeOffset = {0.1f, 0.05f};
        };
    }

    // Boot comes first because the component exists only once the scene is built. A second call in
    // the same test replaces the scene but keeps `reports`, so a looping test that collects
    // numbers must clear it.
    void Start(bool enabled = true) {
        Boot();
        Biteable().IsEnabled.Next(enabled);
        Biteable().OnBite += [this](int n) { reports.push_back(n); };
    }

    TikoFoodGameBiteable& Biteable() const {
        return *NodeAt("Food/Cake").GetComponent<TikoFoodGameBiteable>();
    }
    Node& Template() const { return NodeAt("Food/Cake/Bites/Bite"); }
    Node& Picture() const { return NodeAt("Food/Cake/Picture"); }
    // Counts crumb effects running right now. The search includes inactive nodes, so idle pooled
    // copies turn up as well and have to be filtered out by their active and playing state.
    int Crumbs() const {
        int n = 0;
        for (auto* ps : NodeAt("Particles").GetComponentsInChildren<Platform::ParticleSystem>(true))
            if (ps->GetNode().ActiveInHierarchy() && ps->IsPlaying()) ++n;
        return n;
    }

    std::vector<int> reports;
};

::testing::AssertionResult NearXY(Vec2 actual, Vec2 expected) {
    if ((actual - expected).Length() <= 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", " << expected.y << ")";
}

}  // namespace

TEST_F(BiteTest, ATapWhileDisabledOrOffTheFoodDoesNothing) {
    struct Case {
        const char* name;
        bool enabled;
        Vec2 at;
    } cases[] = {
        {"disabled, on the cake", false, kCake},
        {"on the collider right of the cake", true, kCake + Vec2{2, 0}},
        {"on the collider above the cake", true, kCake + Vec2{0, 2.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.enabled);
        // Without this check a tap that missed the collider would pass the test for the wrong
        // reason. At (3, 0.5) and (1, 3) the collider is hit, so it is the component that must
        // turn the tap down.
        ASSERT_EQ(app->Events().Raycast(ScreenOf(c.at)), &NodeAt("Food/Cake")) << "the tap reaches the cake";
        Tap(c.at);
        Step();
        EXPECT_TRUE(reports.empty());
        EXPECT_TRUE(Biteable().BiteObjects().empty());
        EXPECT_FALSE(Template().ActiveSelf());
        EXPECT_EQ(NodeAt("Food/Cake/Bites").ChildCount(), 1u);
        EXPECT_FALSE(Sfx().IsSoundPlaying("bite"));
        EXPECT_EQ(Crumbs(), 0);
        EXPECT_FALSE(Biteable().IsShaking());
        EXPECT_TRUE(NearXY(Picture().Position().XY(), kCake));
    }
}

TEST_F(BiteTest, TheFirstBiteUsesTheShapeItselfAndAFarTapAddsACopy) {
    Start();
    const Vec2 first = kCake + Vec2{-0.5f, 0.5f};
    Tap(first);
    EXPECT_EQ(reports, std::vector<int>{1});
    ASSERT_EQ(Biteable().BiteObjects().size(), 1u);
    // The template is in the list itself, not a copy of it, so after the first bite "Bites" still
    // has one child and `Template()` names a live bite.
    EXPECT_EQ(Biteable().BiteObjects()[0], Template().GetComponent<SpriteMask>());
    EXPECT_TRUE(Template().ActiveSelf());
    EXPECT_TRUE(NearXY(Template().Position().XY(), first));
    EXPECT_TRUE(Sfx().IsSoundPlaying("bite"));
    EXPECT_EQ(Crumbs(), 1);
    EXPECT_TRUE(Biteable().IsShaking());

    const Vec2 second = first + Vec2{1, 0};
    Tap(second);
    EXPECT_EQ(reports, (std::vector<int>{1, 2}));
    ASSERT_EQ(Biteable().BiteObjects().size(), 2u);
    // The copy has to be independent of the template: its own node under the same parent, active,
    // with the same sprite but its own position.
    SpriteMask* copy = Biteable().BiteObjects()[1];
    EXPECT_NE(copy, Template().GetComponent<SpriteMask>());
    EXPECT_EQ(copy->GetNode().Parent(), &NodeAt("Food/Cake/Bites"));
    EXPECT_EQ(copy->sprite, Template().GetComponent<SpriteMask>()->sprite);
    EXPECT_TRUE(copy->GetNode().ActiveSelf());
    EXPECT_TRUE(NearXY(copy->GetNode().Position().XY(), second));
    EXPECT_EQ(Crumbs(), 2);
    for (SpriteMask* bite : Biteable().BiteObjects()) {
        const Platform::Vec3 s = bite->GetNode().LocalScale();
        EXPECT_EQ(s.x, s.y) << "a new bite is scaled evenly";
        EXPECT_GE(s.x, 0.8f);
        EXPECT_LE(s.x, 1.2f);
        EXPECT_GE(bite->GetNode().LocalRotation(), 10);
        EXPECT_LE(bite->GetNode().LocalRotation(), 50);
    }
}

TEST_F(BiteTest, ATapNearAnEarlierBiteWidensAndMovesItInstead) {
    struct Case {
        // Brackets the limit from both sides: 0.39 still widens the old bite and 0.4 already makes
        // a new one. The direction (0.6, 0.8) used below has length 1, so the distance given here
        // is the real one; 0.3 becomes an offset of (0.18, 0.24).
        float distance;
        bool widens;
    } cases[] = {{0.3f, true}, {0.39f, true}, {0.4f, false}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.distance << " units away");
        Start();
        const Vec2 first = kCake;
        Tap(first);
        Node& bite = Template();
        // Scale and rotation are random within their ranges, so they are copied before the second
        // tap to give the widened bite something to be measured against.
        const Platform::Vec3 scale = bite.LocalScale();
        const float rotation = bite.LocalRotation();
        // Diagonally, so both axes go through the camera's conversion.
        const Vec2 next = first + Vec2{0.6f, 0.8f} * c.distance;
        Tap(next);
        if (c.widens) {
            // The reported number matches the size of the bite list, so widening repeats 1 where a
            // new bite would report 2.
            EXPECT_EQ(reports, (std::vector<int>{1, 1}));
            ASSERT_EQ(Biteable().BiteObjects().size(), 1u);
            // Widening adds a fixed 0.2 rather than drawing a new scale, so a bite can outgrow
            // `rangeScale`: one that began at 1.2 ends at 1.4.
            EXPECT_FLOAT_EQ(bite.LocalScale().x, scale.x + 0.2f);
            EXPECT_FLOAT_EQ(bite.LocalScale().y, scale.y + 0.2f);
            EXPECT_EQ(bite.LocalRotation(), rotation);
            EXPECT_TRUE(NearXY(bite.Position().XY(), next));
            EXPECT_EQ(NodeAt("Food/Cake/Bites").ChildCount(), 1u);
        } else {
            EXPECT_EQ(reports, (std::vector<int>{1, 2}));
            ASSERT_EQ(Biteable().BiteObjects().size(), 2u);
            EXPECT_TRUE(NearXY(bite.Position().XY(), first)) << "the first bite stays";
            EXPECT_TRUE(NearXY(Biteable().BiteObjects()[1]->GetNode().Position().XY(), next));
        }
        // The next case starts from a fresh scene.
        reports.clear();
    }
}

TEST_F(BiteTest, AnInactiveFoodRendererStillCounts) {
    Start();
    // This is (1, -2), the middle of the cone and a full unit below the picture's lower edge, so
    // only the inactive renderer's bounds can accept the tap.
    Tap(kCake + Vec2{0, -2.5f});
    EXPECT_EQ(reports, std::vector<int>{1});
}

TEST_F(BiteTest, EachBiteJoltsTheFoodThatThenSettlesWhereTheFoodIs) {
    Start();
    Tap(kCake);
    bool moved = false;
    // The cap of 20 frames keeps a shake that never ends from hanging the test; the check after
    // the loop tells the two endings apart.
    for (int i = 0; i < 20 && Biteable().IsShaking(); ++i) {
        Step();
        const Vec2 offset = Picture().Position().XY() - kCake;
        moved = moved || offset.Length() > 1e-4f;
        // At most three steps of the jolt's size away.
        EXPECT_LE(std::abs(offset.x), 0.3f + 1e-4f);
        EXPECT_LE(std::abs(offset.y), 0.15f + 1e-4f);
    }
    EXPECT_FALSE(Biteable().IsShaking());
    EXPECT_TRUE(moved);
    EXPECT_TRUE(NearXY(Picture().Position().XY(), kCake));
    EXPECT_EQ(Picture().Position().z, 0);
}
