/*
 * Plays a breakfast tray, a pan and a stove through simulated drags and frame steps, and checks
 * what lands in the pan, what is heard and what is drawn. The fixture only describes the nodes;
 * Start() then selects the food and loads the game scene, in that order. Tests that carry
 * ingredients also wait for the tray to settle, while the stove tests need just the started scene.
 * Progress is awaited by stepping frames up to a limit, so an animation that never ends fails a
 * test instead of hanging it.
 */
#include "food/TikoFoodGameFryingPan.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FoodRig.h"
#include "core/VCoreExt.h"
#include "food/TikoFoodGameFryingIngred.h"
#include "food/TikoFoodGameFryingIngredPourable.h"
#include "food/TikoFoodGameIngredGroup.h"
#include "food/TikoFoodGameStove.h"
#include "input/VDraggable.h"
#include "platform/render/ParticleSystem.h"

using namespace FoodTest;
using Platform::Node;
using Platform::Vec2;
using Tiko::Food::TikoFoodGameFryingIngred;
using Tiko::Food::TikoFoodGameFryingIngredBase;
using Tiko::Food::TikoFoodGameFryingIngredPourable;
using Tiko::Food::TikoFoodGameFryingPan;
using Tiko::Food::TikoFoodGameStove;

namespace {

constexpr Vec2 kPan{-4, 1};
constexpr Vec2 kTrayStart{14, 0};
// The three item positions are local to the tray. Once the tray rests at x = 0 they are world
// positions too; before that the bacon stands at 14 + 5 = 19.
constexpr Vec2 kOil{3, -3};
constexpr Vec2 kBacon{5, -3};
constexpr Vec2 kMushroom{7, -3};
constexpr float kTilt = -60;
// Differs from the 99 used during a drag, so a test can tell the raised order from the restored
// one.
constexpr int kOrder = 20;

// Without looping, the effect emits for 0.2 s and its last particles live 0.3 s more, so it is
// over after about half a second. The name matters as well, since Playing() finds effects by it.
Platform::NodeTemplate Effect(const std::string& name, bool loop) {
    return {name, [loop](Node& n) {
                auto& ps = n.AddComponent<Platform::ParticleSystem>();
                ps.loop = loop;
                ps.duration = 0.2f;
                ps.rateOverTime = 50;
                ps.startLifetimeMin = ps.startLifetimeMax = 0.3f;
            }};
}

// Gives the sprite a name, so that a test can tell by a string which picture a renderer shows.
std::shared_ptr<Platform::Sprite> Named(const std::string& name) {
    auto s = SpriteOfUnits(1, 1);
    s->name = name;
    return s;
}

// Builds one tray item with the ingredient component T, placed relative to the tray. The raw
// picture carries the node's name and the ready one adds "_cooked", so landing shows as a change
// from "Bacon" to "Bacon_cooked".
template <class T>
T& Ingred(Node& tray, const std::string& name, Vec2 at) {
    Node& node = tray.CreateChild(name);
    node.SetLocalPosition({at.x, at.y, 0});
    auto& sr = node.AddComponent<Platform::SpriteRenderer>();
    sr.sprite = Named(name);
    sr.sortingOrder = kOrder;
    node.AddComponent<Platform::BoxCollider2D>();
    node.AddComponent<Velto::TwoDee::VDraggable>();
    auto& ingred = node.AddComponent<T>();
    ingred.sprReady = Named(name + "_cooked");
    return ingred;
}

// A pan on a stove at the left, and the tray "breakfast": a bottle of oil to pour, bacon and a
// mushroom; the tray waits off screen at the right.
class FryTest : public FoodScene {
  protected:
    // Does not boot, unlike a fixture with a single scene: the food has to be selected first,
    // which Start() does.
    void SetUp() override {
        FoodScene::SetUp();
        for (const char* s : {"sizzle", "glug", "click"}) AddSound(s);
        particleTemplates = {
            {.particleTemplate = Effect("splash", false), .id = "splash", .cloneWhenEmpty = true},
            {.particleTemplate = Effect("drip", true), .id = "drip", .cloneWhenEmpty = true},
            {.particleTemplate = Effect("heat", true), .id = "heat", .cloneWhenEmpty = true},
            {.particleTemplate = Effect("spark", false), .id = "spark", .cloneWhenEmpty = true}};
        food = [](Node& root, Node&) {
            Node& stoveNode = root.CreateChild("Stove");
            auto& stove = stoveNode.AddComponent<TikoFoodGameStove>();
            stove.srSwitch = &stoveNode.CreateChild("Switch").AddComponent<Platform::SpriteRenderer>();
            stove.sprSwitchOn = Named("switch_on");
            stove.sprSwitchOff = Named("switch_off");
            stove.srSwitch->sprite = stove.sprSwitchOff;
            stove.srLedOn = &stoveNode.CreateChild("Led").AddComponent<Platform::SpriteRenderer>();
            // Starts clear, so that the fade to 1 after switching on can be seen.
            stove.srLedOn->color.a = 0;
            stove.sfxSwitch = "click";
            stove.particleSwitch = "spark";
            stove.particleHeat = "heat";

            Node& panNode = root.CreateChild("Pan");
            panNode.SetPosition({kPan.x, kPan.y, 0});
            stove.srPan = &panNode.AddComponent<Platform::SpriteRenderer>();
            auto& pan = panNode.AddComponent<TikoFoodGameFryingPan>();
            pan.resourcePrefix = "fry";
            // The key is the resource prefix, a slash and the selected food. It has to match both
            // `resourcePrefix` above and the selection made in Start().
            pan.templates["fry/breakfast"] = {
                "Tray", [](Node& tray) {
                    auto& oil = Ingred<TikoFoodGameFryingIngredPourable>(tray, "Oil", kOil);
                    // The bottle is a child with its own renderer because the two pictures part
                    // ways: the bottle tilts and leaves, while the oil's own renderer fades in as
                    // what was poured.
                    Node& bottle = oil.GetNode().CreateChild("Bottle");
                    oil.srPour = &bottle.AddComponent<Platform::SpriteRenderer>();
                    oil.sprPouring = Named("bottle_pouring");
                    oil.rotationPour = kTilt;
                    oil.particlePour = "drip";
                    oil.sfxStartPour = "glug";
                    oil.particlePos = &bottle.CreateChild("Spout");
                    Ingred<TikoFoodGameFryingIngred>(tray, "Bacon", kBacon);
                    Ingred<TikoFoodGameFryingIngred>(tray, "Mushroom", kMushroom);
                }};
            pan.resourceParent = &root;
            pan.initRawIngredPos = &root.CreateChild("TrayStart");
            pan.initRawIngredPos->SetPosition({kTrayStart.x, kTrayStart.y, 0});
            pan.parentIngred =
                &panNode.CreateChild("InPan").AddComponent<Tiko::Food::TikoFoodGameIngredGroup>();
            pan.particleAddIngred = "splash";
            pan.sfxAddIngred = "sizzle";
        };
    }

    // Goes through the menu so that the food is already selected when the game scene loads. The
    // done counter is hooked last, since the pan can be found only once that scene is there.
    void Start() {
        Boot("Menu");
        System().SelectedFood = "breakfast";
        Velto::VCoreExt::LoadScene(Loader(), "Game");
        ASSERT_TRUE(StepUntilShown("Game"));
        Pan().OnIngredsDone += [this] { ++ingredsDone; };
    }
    /// The tray slid in to the middle.
    void StartWithTray() {
        Start();
        bool ready = false;
        Pan().OnReady([&] { ready = true; });
        ASSERT_TRUE(StepUntil([&] { return ready; }));
    }

    TikoFoodGameFryingPan& Pan() const { return *NodeAt("Food/Pan").GetComponent<TikoFoodGameFryingPan>(); }
    TikoFoodGameStove& Stove() const { return *NodeAt("Food/Stove").GetComponent<TikoFoodGameStove>(); }
    // Searches the pan's list and not a node path, because an ingredient changes its parent when
    // it lands. An unknown name throws, which fails the test.
    TikoFoodGameFryingIngredBase& Item(const std::string& name) const {
        for (auto* i : Pan().Ingreds())
            if (i->GetNode().Name() == name) return *i;
        throw std::runtime_error("no ingredient " + name);
    }
    Vec2 PosOf(const std::string& name) const { return Item(name).GetNode().Position().XY(); }
    // Counts effects by node name, so it relies on spawned ones keeping the name of their
    // template. Those that are switched off or have stopped are left out.
    int Playing(const std::string& effect) const {
        int n = 0;
        for (auto* ps : NodeAt("Particles").GetComponentsInChildren<Platform::ParticleSystem>(true))
            if (ps->GetNode().Name() == effect && ps->GetNode().ActiveInHierarchy() && ps->IsPlaying()) ++n;
        return n;
    }
    // Tests the condition before each frame and once more after the last. A condition that already
    // holds costs no frame, and one that comes true on the final frame still counts.
    bool StepUntil(const std::function<bool()>& cond, int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (cond()) return true;
            Step();
        }
        return cond();
    }
    /// Picks an ingredient up and lets it go a little above, far from the pan.
    void Carry(const std::string& name) {
        // Read once, before the item starts to follow the finger, so all the points are measured
        // from its resting place. Bacon at (5, -3) is let go at (5, -2), nowhere near the pan at
        // (-4, 1).
        const Vec2 at = PosOf(name);
        Down(at);
        Move(at + Vec2{0, 0.5f});
        Step();
        Move(at + Vec2{0, 1});
        Up(at + Vec2{0, 1});
    }

    int ingredsDone = 0;
};

}  // namespace

TEST_F(FryTest, TheTraySlidesInFromItsStartToTheMiddle) {
    Start();
    Node& tray = *Pan().RawIngredGroup();
    EXPECT_TRUE(Near(tray.Position().x, kTrayStart.x));
    EXPECT_EQ(Pan().Ingreds().size(), 3u);
    bool ready = false;
    Pan().OnReady([&] { ready = true; });
    // Brackets the length of the slide: 8 frames must be too few, and 8 + 16 = 24 must be enough.
    Step(8);
    EXPECT_FALSE(ready);
    ASSERT_TRUE(StepUntil([&] { return ready; }, 16));
    EXPECT_TRUE(Near(tray.Position().x, 0));
    EXPECT_TRUE(Near(tray.Position().y, 0));
    EXPECT_TRUE(Near(PosOf("Bacon").x, kBacon.x));
}

TEST_F(FryTest, AnIngredientLetGoAnywhereGoesIntoThePanAndCannotBeDraggedAgain) {
    StartWithTray();
    TikoFoodGameFryingIngredBase* added = nullptr;
    Pan().OnIngredAdded += [&](TikoFoodGameFryingIngredBase& i) { added = &i; };
    const Vec2 at = PosOf("Bacon");
    Down(at);
    Move(at + Vec2{0, 0.5f});
    EXPECT_EQ(Item("Bacon").Renderer()->sortingOrder, 99) << "drawn above everything while dragged";
    Step();
    Up(at + Vec2{0, 0.5f});
    // No frame is stepped between the release and these checks: the event, the pouring flag and
    // the drag lock all come with letting go, not with landing.
    EXPECT_EQ(added, &Item("Bacon"));
    EXPECT_TRUE(Item("Bacon").IsPouring.Value());
    EXPECT_TRUE(Item("Bacon").Disabled());
    ASSERT_TRUE(StepUntil([&] { return Item("Bacon").IsInPan.Value(); }));
    EXPECT_TRUE(Near(PosOf("Bacon").x, kPan.x));
    EXPECT_TRUE(Near(PosOf("Bacon").y, kPan.y));
    EXPECT_EQ(Item("Bacon").Renderer()->sprite->name, "Bacon_cooked");
    // The 99 from the drag is gone and the item has the order it had on the tray.
    EXPECT_EQ(Item("Bacon").Renderer()->sortingOrder, kOrder);
    EXPECT_EQ(Item("Bacon").GetNode().Parent(), &NodeAt("Food/Pan/InPan"));
    EXPECT_TRUE(Sfx().IsSoundPlaying("sizzle"));
    EXPECT_GE(Playing("splash"), 1);
    EXPECT_FALSE(Item("Bacon").IsPouring.Value());

    Carry("Bacon");
    Step(20);
    EXPECT_TRUE(Near(PosOf("Bacon").x, kPan.x)) << "in the pan it stays";
    // One of three is in, so the pan must not report yet.
    EXPECT_EQ(ingredsDone, 0);
}

TEST_F(FryTest, WithThreeIngredientsTheyAreReportedDoneOnceWhenTheThirdHasLanded) {
    StartWithTray();
    Carry("Bacon");
    Carry("Mushroom");
    ASSERT_TRUE(StepUntil([&] { return Item("Mushroom").IsInPan.Value(); }));
    // The oil is still on the tray at this point.
    EXPECT_EQ(ingredsDone, 0);
    Carry("Oil");
    ASSERT_TRUE(StepUntil([&] { return ingredsDone > 0; }));
    EXPECT_TRUE(Pan().AllIngredsInPan());
    // Leaves time for a second report to show, which the exact count of 1 would then catch.
    Step(100);
    EXPECT_EQ(ingredsDone, 1);
    EXPECT_EQ(Pan().IngredsInPan().size(), 3u);
}

TEST_F(FryTest, APouredIngredientTipsOutStaysTiltedTurnsBackAndLeavesLeft) {
    StartWithTray();
    auto& oil = static_cast<TikoFoodGameFryingIngredPourable&>(Item("Oil"));
    Node& bottle = oil.srPour->GetNode();
    EXPECT_FALSE(bottle.ActiveSelf());
    Carry("Oil");
    // Letting go swaps the two pictures at once: the bottle comes on and the oil's own renderer
    // turns clear, ready to fade in.
    EXPECT_TRUE(bottle.ActiveSelf());
    EXPECT_TRUE(Near(oil.Renderer()->color.a, 0));
    ASSERT_TRUE(StepUntil([&] { return Sfx().IsSoundPlaying("glug"); }));
    // The fixture gives the bottle no sprite, so the first one to appear marks the start of
    // pouring. By then the tilt must be complete.
    ASSERT_TRUE(StepUntil([&] { return oil.srPour->sprite != nullptr; }, 20));
    EXPECT_TRUE(Near(bottle.LocalRotation(), kTilt));
    EXPECT_EQ(oil.srPour->sprite->name, "bottle_pouring");
    EXPECT_GE(Playing("drip"), 1);
    EXPECT_EQ(oil.Renderer()->sprite->name, "Oil_cooked");
    Step(28);  // most of the second of pouring
    EXPECT_TRUE(Near(bottle.LocalRotation(), kTilt)) << "it stays tilted while it pours";
    // The oil appears while the bottle is still tilted, not after it has turned back.
    EXPECT_GT(oil.Renderer()->color.a, 0.7f);
    ASSERT_TRUE(StepUntil([&] { return oil.IsInPan.Value(); }, 40));
    EXPECT_TRUE(Near(bottle.LocalRotation(), 0));
    EXPECT_TRUE(Near(oil.Renderer()->color.a, 1)) << "faded in by the time the bottle is upright";
    // The drip gets one more frame to end after the landing.
    Step();
    EXPECT_EQ(Playing("drip"), 0);
    // IsInPan is already true here, so the oil counts as landed without waiting for the bottle to
    // leave. The bottle moves off afterwards and has 40 frames to reach its place.
    const float startX = bottle.Position().x;
    Step(10);
    EXPECT_LT(bottle.Position().x, startX);
    Step(30);
    // Put away far beyond the left edge, at x = -50.
    EXPECT_TRUE(Near(bottle.Position().x, -50));
}

TEST_F(FryTest, ForceDoneSendsTheRestAndReportsOnceAllHaveLandedWhicheverLandsLast) {
    StartWithTray();
    Carry("Oil");  // the slowest one, on its way when ForceDone comes
    Step(2);
    int forced = 0;
    Pan().ForceDone([&] { ++forced; });
    // ForceDone sends the items still on the tray at once, with no frame in between.
    EXPECT_TRUE(Item("Bacon").IsPouring.Value());
    EXPECT_TRUE(Item("Mushroom").IsPouring.Value());
    // These two were sent after the oil yet land before it, so the report has to depend on all
    // three and not on the last one sent.
    ASSERT_TRUE(StepUntil([&] { return Item("Bacon").IsInPan.Value() && Item("Mushroom").IsInPan.Value(); }));
    EXPECT_EQ(forced, 0) << "the oil is still pouring";
    ASSERT_TRUE(StepUntil([&] { return forced > 0; }));
    EXPECT_EQ(forced, 1);
    // By the time of the report the pan has switched its ingredients off.
    for (const char* name : {"Oil", "Bacon", "Mushroom"})
        EXPECT_FALSE(Item(name).GetNode().ActiveSelf()) << name;

    // This callback adds 10 so that the causes can be told apart: 11 would mean that the second
    // call reported, 2 that the first one did so again.
    Pan().ForceDone([&] { forced += 10; });
    Step(60);
    EXPECT_EQ(forced, 1) << "nothing left to send";
}

TEST_F(FryTest, SwitchingOnTwiceDoesItOnceAndTheHeatComesAfterItsTime) {
    Start();
    int changes = 0;
    // Subscribing does not call the handler with the current value, so the count holds real
    // changes only.
    Stove().IsOn.Subscribe([&](bool) { ++changes; });
    Stove().SwitchOn();
    Stove().SwitchOn();
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(Sfx().IsSoundPlaying("click"));
    EXPECT_EQ(Stove().srSwitch->sprite->name, "switch_on");
    Step();
    EXPECT_GE(Playing("spark"), 1);
    // Seventeen frames after switching on, the light is full but the heat is still to come. With
    // up to 20 more allowed, it must arrive between frames 18 and 37.
    Step(16);
    EXPECT_TRUE(Near(Stove().srLedOn->color.a, 1));
    EXPECT_FALSE(Stove().IsHeated.Value());
    ASSERT_TRUE(StepUntil([&] { return Stove().IsHeated.Value(); }, 20));
    EXPECT_TRUE(Stove().HasHeatParticle());
    EXPECT_EQ(Playing("heat"), 1);

    // Switching off clears the heat and its effect at once; only the light needs frames to fade.
    Stove().ToggleSwitch();
    EXPECT_FALSE(Stove().IsOn.Value());
    EXPECT_FALSE(Stove().IsHeated.Value());
    EXPECT_FALSE(Stove().HasHeatParticle());
    EXPECT_EQ(Stove().srSwitch->sprite->name, "switch_off");
    Step(17);
    EXPECT_TRUE(Near(Stove().srLedOn->color.a, 0));
}

TEST_F(FryTest, SwitchingOffBeforeTheHeatLeavesItColdAndWithoutHeat) {
    Start();
    Stove().SwitchOn();
    // Stops short of the heat, which the test above does not yet see at frame 17. The 64 frames
    // that follow reach well past its latest time, frame 37, so a delayed start still pending
    // would show up.
    Step(16);
    Stove().Switch(false);
    Step(64);
    EXPECT_FALSE(Stove().IsHeated.Value());
    EXPECT_FALSE(Stove().HasHeatParticle());
    EXPECT_EQ(Playing("heat"), 0);
}

TEST_F(FryTest, ADisabledStoveIgnoresEverySwitch) {
    Start();
    int changes = 0;
    Stove().IsOn.Subscribe([&](bool) { ++changes; });
    // Tries all three ways of switching while disabled, then waits long enough for heat to have
    // come.
    Stove().SetDisabled(true).SwitchOn().ToggleSwitch().Switch(true);
    Step(64);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(Stove().IsHeated.Value());
    EXPECT_FALSE(Sfx().IsSoundPlaying("click"));
    Stove().SetDisabled(false).SwitchOn();
    EXPECT_TRUE(Stove().IsOn.Value());
}
