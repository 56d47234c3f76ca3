/*
 * Runs the pouring game: a scheduler offers cartons and eggs one by one, the player drags one and
 * lets go, and it flies to a ghost pose, tilts, pours and leaves. The fixture builds that scene
 * from a few settings that must be set before Start, and Start connects the scheduler's events to
 * the bowl and to lists the tests compare. Time is kept in `now` by Run, and Watch notes when a
 * container's phases begin, so tests can check durations as well as end states. Frames should
 * therefore be stepped through Run whenever the marks matter.
 */
#include "food/TikoFoodGamePourable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "FoodRig.h"
#include "food/TikoFoodGameBowl.h"
#include "food/TikoFoodGameBowlMixLiquid.h"
#include "food/TikoFoodGamePourableEgg.h"
#include "food/TikoFoodGamePourableScheduler.h"
#include "input/VDraggable.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

using namespace FoodTest;
using Platform::Node;
using Platform::Vec2;
using Tiko::Food::TikoFoodGameBowl;
using Tiko::Food::TikoFoodGamePourable;
using Tiko::Food::TikoFoodGamePourableBase;
using Tiko::Food::TikoFoodGamePourableEgg;
using Tiko::Food::TikoFoodGamePourableScheduler;

namespace {

// World positions along a container's path: kStart is where it waits hidden, kReady where the
// finger can take it, kGhost where it pours and kGone where it leaves to. An egg also stops at
// kCrackAt before leaving. They all differ, so a position tells which phase was reached.
constexpr Vec2 kStart{-9, 0};
constexpr Vec2 kReady{-3, -1};
constexpr Vec2 kGhost{1, 1};
constexpr float kTilt = -60;
constexpr Vec2 kGone{8, 3};
constexpr Vec2 kCrackAt{0, 0.5f};
// Timers end on the first frame past their length, so each phase may end a frame or two late.
constexpr float kFrames = 3.5f * kDt;

// A looping stream for the pour, and one-shot puffs.
Platform::NodeTemplate Effect(const std::string& name, bool loop) {
    return {name, [loop](Node& n) {
                auto& ps = n.AddComponent<Platform::ParticleSystem>();
                ps.loop = loop;
                ps.duration = 0.2f;
                ps.rateOverTime = 50;
                ps.startLifetimeMin = ps.startLifetimeMax = 0.3f;
            }};
}

// Under "Food": a bowl at (0, -2) with a layer per ingredient, the ghost of the pouring pose, a spout, the
// exit and a scheduler "Pour" whose group holds the containers named in `order` ("Milk" and "Cream" are
// cartons, "Egg" an egg). The scheduler's pour start shows the bowl's layer, as the mixing page does.
class PourTest : public FoodScene {
  protected:
    void SetUp() override {
        FoodScene::SetUp();
        for (const char* s : {"pour", "next", "crack"}) AddSound(s);
        particleTemplates = {{.particleTemplate = Effect("stream", true), .id = "stream"},
                             {.particleTemplate = Effect("shells", false), .id = "shells"}};
        food = [this](Node& root, Node&) { Build(root); };
    }

    void Build(Node& root) {
        Node& bowl = root.CreateChild("Bowl");
        bowl.SetPosition({0, -2, 0});
        // The layer ids equal the container ids, which is how ShowMix(p.id) in Start finds the
        // layer to show.
        for (const char* id : {"milk", "cream", "egg"}) {
            Node& layer = bowl.CreateChild(id);
            layer.AddComponent<Platform::SpriteRenderer>().sprite = SpriteOfUnits(3, 1);
            layer.AddComponent<Tiko::Food::TikoFoodGameBowlMixLiquid>().id = id;
        }
        bowl.AddComponent<TikoFoodGameBowl>();

        Node& ghost = root.CreateChild("Ghost");
        ghost.SetPosition({kGhost.x, kGhost.y, 0});
        // The ghost gives both the place and the angle of the pour: the container flies to its
        // position and the container's Body takes on its rotation.
        ghost.SetLocalRotation(kTilt);
        ghost.AddComponent<Platform::SpriteRenderer>().sprite = SpriteOfUnits(1, 2);
        root.CreateChild("Spout").SetPosition({0.5f, 0, 0});
        root.CreateChild("Gone").SetPosition({kGone.x, kGone.y, 0});
        root.CreateChild("CrackAt").SetPosition({kCrackAt.x, kCrackAt.y, 0});

        Node& pour = root.CreateChild("Pour");
        Node& group = pour.CreateChild("Group");
        // Children are created in the sequence of `order`, and that hierarchy order is the one the
        // scheduler serves.
        for (const std::string& name : order) {
            if (name == "Egg")
                MakeEgg(group, root);
            else
                MakeCarton(group, root, name);
        }
        pour.CreateChild("Start").SetPosition({kStart.x, kStart.y, 0});
        pour.CreateChild("Ready").SetPosition({kReady.x, kReady.y, 0});
        auto& scheduler = pour.AddComponent<TikoFoodGamePourableScheduler>();
        scheduler.pourableGroup = &group;
        scheduler.startPos = pour.Find("Start");
        scheduler.readyPos = pour.Find("Ready");
        scheduler.sfxNext = "next";
    }

    // Builds what cartons and eggs share. The container node itself flies and is dragged, its
    // child Body tilts, and Content below Body holds the picture, so position and tilt can be
    // checked separately.
    template <class T>
    T& MakeContainer(Node& group, Node& root, const std::string& name) {
        Node& node = group.CreateChild(name);
        // Neither the start nor the ready position, so a test that finds the container at kStart
        // knows it was moved there. The z of 1 must survive each move.
        node.SetPosition({-5, 3, 1});
        node.AddComponent<Platform::BoxCollider2D>().size = {1.5f, 2};
        node.AddComponent<Velto::TwoDee::VDraggable>();
        // Begins disabled, because the tests expect it to be on during a drag and off again once
        // the container has reached the pouring pose.
        node.AddComponent<Platform::SortingGroup>().SetEnabled(false);
        Node& body = node.CreateChild("Body");
        Node& content = body.CreateChild("Content");
        auto& picture = content.AddComponent<Platform::SpriteRenderer>();
        picture.sprite = SpriteOfUnits(1, 2);
        auto& c = node.AddComponent<T>();
        // Any name other than "Milk" or "Cream" gets the egg's id.
        c.id = name == "Milk" ? "milk" : name == "Cream" ? "cream" : "egg";
        c.pourTarget = &body;
        c.content = &picture;
        c.pourDestination = root.Find("Ghost")->GetComponent<Platform::SpriteRenderer>();
        c.pourParticle = "stream";
        c.pourParticlePos = root.Find("Spout");
        c.sfxStartPour = "pour";
        c.donePos = root.Find("Gone");
        return c;
    }

    void MakeCarton(Node& group, Node& root, const std::string& name) {
        auto& carton = MakeContainer<TikoFoodGamePourable>(group, root, name);
        // The stream hangs below Body and so tilts along with it. While dropOffset is 0 it stays
        // in place and only fades; with an offset it falls.
        Node& liquid = carton.pourTarget->CreateChild("Liquid");
        liquid.SetLocalPosition({0, -1, 0});
        carton.liquid = &liquid.AddComponent<Platform::SpriteRenderer>();
        carton.sprStartPour = pouringPicture;
        carton.liquidDropOffsetY = dropOffset;
        carton.shakeOffset = shake;
    }

    void MakeEgg(Node& group, Node& root) {
        auto& egg = MakeContainer<TikoFoodGamePourableEgg>(group, root, "Egg");
        for (const char* half : {"Top", "Bottom"}) {
            // The halves are children of the egg's node and not of Body, so they keep their own
            // rotation while Body is tilted.
            Node& n = egg.GetNode().CreateChild(half);
            auto& r = n.AddComponent<Platform::SpriteRenderer>();
            r.sprite = SpriteOfUnits(1, 1);
            (std::string(half) == "Top" ? egg.srCrackedTop : egg.srCrackedBottom) = &r;
        }
        egg.crackOpenPos = root.Find("CrackAt");
        egg.sfxCracking = "crack";
        egg.particleCracked = "shells";
    }

    void Start() {
        // Boot builds the scene, so order, pouringPicture, dropOffset and shake have no effect
        // when changed after this. The listeners are added afterwards and miss anything reported
        // during the boot.
        Boot();
        Scheduler().OnPourStart += [this](TikoFoodGamePourableBase& p) { Bowl().ShowMix(p.id, 0.5f); };
        Scheduler().OnReady += [this](TikoFoodGamePourableBase& p) { ready.push_back(p.GetNode().Name()); };
        Scheduler().Progress += [this](float f) { progress.push_back(f); };
        // Keeps every report and not just a count: comparing with {true} shows in one step that
        // done came once and was never taken back.
        Scheduler().IsDone.Subscribe([this](bool done) { schedulerDone.push_back(done); });
    }

    TikoFoodGamePourableScheduler& Scheduler() const {
        return *NodeAt("Food/Pour").GetComponent<TikoFoodGamePourableScheduler>();
    }
    TikoFoodGameBowl& Bowl() const { return *NodeAt("Food/Bowl").GetComponent<TikoFoodGameBowl>(); }
    Node& Container(const std::string& name) const { return NodeAt("Food/Pour/Group/" + name); }
    // Looked up by the base class, so the same helper serves cartons and eggs; tests cast down
    // when they need more.
    TikoFoodGamePourableBase& Pourable(const std::string& name) const {
        return *Container(name).GetComponent<TikoFoodGamePourableBase>();
    }
    Node& Body(const std::string& name) const { return *Container(name).Find("Body"); }
    Platform::SpriteRenderer& Renderer(Node& n) const { return *n.GetComponent<Platform::SpriteRenderer>(); }
    Platform::SpriteRenderer& Liquid(const std::string& name) const {
        return Renderer(*Body(name).Find("Liquid"));
    }
    Node& Ghost() const { return NodeAt("Food/Ghost"); }

    // Pointer helpers in world units, through the scene camera.
    void Press(Vec2 w, int id = 0) { app->Events().PointerDown(id, CameraScreenOf(w)); }
    void Drag(Vec2 w, int id = 0) { app->Events().PointerMove(id, CameraScreenOf(w)); }
    void Lift(Vec2 w, int id = 0) { app->Events().PointerUp(id, CameraScreenOf(w)); }
    // The half-unit move begins the drag before the jump to the target. No frame passes between
    // press and lift, so the whole gesture happens at one scene time.
    void DragTo(Vec2 from, Vec2 to, int id = 0) {
        Press(from, id);
        Drag(from + Vec2{0.5f, 0}, id);
        Drag(to, id);
        Lift(to, id);
    }

    /// Steps frames, keeping the scene time in `now`.
    void Run(float seconds) {
        // Rounds to whole frames: with a frame of 1/32 s, 0.6 s is 19.2 frames and becomes 19.
        // `now` moves on before the step, so an event raised during a frame is marked with the
        // time at that frame's end.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            now += kDt;
            Step();
        }
    }
    /// Offers the next container and waits for it to arrive.
    void Offer() {
        // 0.6 s covers the flight from kStart to kReady, during which the container cannot be
        // dragged.
        Scheduler().Next();
        Run(0.6f);
    }
    /// Writes down when the container's phases begin, in scene time.
    void Watch(const std::string& name) {
        // Called after Offer, it leaves out the flight in, so the first "move" is the flight to
        // the pouring pose. Marks are kept per phase and not per container: watching two adds both
        // to the same lists.
        TikoFoodGamePourableBase& p = Pourable(name);
        p.OnMoveStart += [this] { Mark("move"); };
        p.OnMoveEnd += [this] { Mark("arrive"); };
        p.OnPourStart += [this] { Mark("pour"); };
        p.IsDone.Subscribe([this](bool) { Mark("done"); });
    }
    void Mark(const std::string& what) { marks[what].push_back(now); }
    int PlayingEffects(const std::string& name) const {
        int n = 0;
        // Looks through inactive effects too and then drops them, so one that was given back does
        // not count.
        for (auto* ps : NodeAt("Particles").GetComponentsInChildren<Platform::ParticleSystem>(true))
            if (ps->GetNode().Name() == name && ps->GetNode().ActiveInHierarchy() && ps->IsPlaying()) ++n;
        return n;
    }

    // Configuration of the scene.
    std::vector<std::string> order{"Milk", "Egg", "Cream"};
    std::shared_ptr<Platform::Sprite> pouringPicture = SpriteOfUnits(1, 2);
    float dropOffset = 0;
    Vec2 shake{0, 0};

    float now = 0;
    std::map<std::string, std::vector<float>> marks;
    std::vector<std::string> ready;
    std::vector<float> progress;
    std::vector<bool> schedulerDone;
};

}  // namespace

TEST_F(PourTest, ContainersWaitHiddenAtTheStartUntilOffered) {
    Start();
    for (const char* name : {"Milk", "Egg", "Cream"}) {
        EXPECT_FALSE(Container(name).ActiveSelf()) << name;
        EXPECT_EQ(Container(name).Position(), (Platform::Vec3{kStart.x, kStart.y, 1})) << name;
    }
    EXPECT_FALSE(Ghost().ActiveSelf());
    EXPECT_FALSE(Liquid("Milk").GetNode().ActiveSelf()) << "the stream shows only while pouring";
    Scheduler().Next();
    EXPECT_TRUE(Container("Milk").ActiveSelf());
    EXPECT_TRUE(Sfx().IsSoundPlaying("next"));
    // Just past the flight in: the first container has arrived, and the others must still be
    // hidden at the start.
    Run(0.55f);
    EXPECT_EQ(ready, (std::vector<std::string>{"Milk"}));
    EXPECT_EQ(Container("Milk").Position(), (Platform::Vec3{kReady.x, kReady.y, 1}));
    EXPECT_FALSE(Container("Egg").ActiveSelf());
}

TEST_F(PourTest, ACartonFliesTiltsPoursForTwoSecondsAndLeavesTurningUpright) {
    Start();
    Offer();
    Watch("Milk");
    // No frame is stepped between here and the lift, so this is also the moment of release from
    // which the phases are measured.
    const float released = now;
    Press(kReady);
    Drag(kReady + Vec2{0.5f, 0});
    EXPECT_TRUE(Ghost().ActiveSelf()) << "the pouring pose is hinted while dragging";
    EXPECT_FLOAT_EQ(Renderer(Ghost()).color.a, 0.5f);
    EXPECT_TRUE(Container("Milk").GetComponent<Platform::SortingGroup>()->IsEnabled());
    Drag({6, -4});
    EXPECT_TRUE(Near(Container("Milk").Position().x, 6, 1e-3f)) << "follows the finger";
    EXPECT_TRUE(Near(Container("Milk").Position().y, -4, 1e-3f));
    EXPECT_EQ(Container("Milk").Position().z, 1);
    Lift({6, -4});  // far from the bowl: it pours anyway
    EXPECT_FALSE(Ghost().ActiveSelf());

    // The flight takes 0.3 s, so the carton is still on its way at 0.2 s and has landed at 0.4 s.
    Run(0.2f);
    EXPECT_NE(Container("Milk").Position().XY(), kGhost) << "still flying";
    Run(0.2f);
    EXPECT_EQ(Container("Milk").Position().XY(), kGhost);
    EXPECT_FALSE(Container("Milk").GetComponent<Platform::SortingGroup>()->IsEnabled());
    // About 0.65 s after release. The tilt ended at 0.6 s, so the pour has only just begun.
    Run(0.25f);
    ASSERT_EQ(marks["pour"].size(), 1u);
    EXPECT_FLOAT_EQ(Body("Milk").LocalRotation(), kTilt);
    EXPECT_TRUE(Sfx().IsSoundPlaying("pour"));
    EXPECT_EQ(PlayingEffects("stream"), 1);
    EXPECT_TRUE(Liquid("Milk").GetNode().ActiveSelf());
    EXPECT_EQ(Renderer(*Body("Milk").Find("Content")).sprite, pouringPicture);

    // The stream stays full through the first second and fades through the second.
    Run(0.8f);
    EXPECT_FLOAT_EQ(Liquid("Milk").color.a, 1);
    // Now nearly 1.5 s into the pour, halfway through the fading second. The wide bounds from 0.2
    // to 0.8 allow for late frames.
    Run(0.6f);
    EXPECT_GT(Liquid("Milk").color.a, 0.2f);
    EXPECT_LT(Liquid("Milk").color.a, 0.8f);
    Run(1.5f);

    // Two flights, to the pouring pose and to the exit, each with a start and an end.
    ASSERT_EQ(marks["arrive"].size(), 2u);
    ASSERT_EQ(marks["move"].size(), 2u);
    ASSERT_EQ(marks["done"].size(), 1u);
    // The phases add up: 0.3 s of flight, 0.3 s of tilt, 2 s of pouring and 0.3 s out make 2.9 s.
    // Lateness adds up as well, hence a tolerance of several frames.
    EXPECT_TRUE(Near(marks["arrive"][0] - released, 0.3f, kFrames)) << "flight in";
    EXPECT_TRUE(Near(marks["pour"][0] - released, 0.6f, kFrames)) << "tilt";
    EXPECT_TRUE(Near(marks["move"][1] - released, 2.6f, kFrames)) << "two seconds of pouring";
    EXPECT_TRUE(Near(marks["done"][0] - released, 2.9f, kFrames)) << "flight out";
    EXPECT_FLOAT_EQ(Liquid("Milk").color.a, 0);
    EXPECT_TRUE(Near(Body("Milk").LocalRotation(), 0)) << "upright again";
    EXPECT_EQ(Container("Milk").Position().XY(), kGone);
    EXPECT_FALSE(Container("Milk").ActiveSelf());
    EXPECT_EQ(PlayingEffects("stream"), 0) << "the stream is given back";
    EXPECT_TRUE(Pourable("Milk").IsDone.Value());
}

TEST_F(PourTest, TheBowlShowsThePouredLayerWhenTheLiquidStartsToFlow) {
    Start();
    Offer();
    DragTo(kReady, {0, 0});
    Node& layer = NodeAt("Food/Bowl/milk");
    EXPECT_FALSE(layer.ActiveSelf());
    // The pour begins 0.6 s after release, so the layer has just been switched on here. The next
    // 0.6 s outlast the 0.5 s that Start passes to ShowMix.
    Run(0.7f);
    EXPECT_TRUE(layer.ActiveSelf());
    Run(0.6f);
    EXPECT_FLOAT_EQ(Renderer(layer).color.a, 1);
    EXPECT_FALSE(NodeAt("Food/Bowl/cream").ActiveSelf());
}

TEST_F(PourTest, AStreamWithADropOffsetFallsAndFadesOverASecond) {
    dropOffset = 2;
    Start();
    Offer();
    DragTo(kReady, {0, 0});
    Node& stream = Liquid("Milk").GetNode();
    float startY = 0;
    // Taken at the moment the pour begins, after the flight and the tilt have moved the stream
    // along with the carton.
    Pourable("Milk").OnPourStart += [&] { startY = stream.Position().y; };
    Run(0.7f);
    // Roughly 0.6 s into the fall: the stream must have dropped and turned visibly, but not have
    // faded out.
    Run(0.5f);
    EXPECT_LT(stream.Position().y, startY - 0.5f);
    EXPECT_GT(Liquid("Milk").color.a, 0.2f);
    EXPECT_GT(stream.LocalRotation(), 5);
    // More than a second after the pour began, the fall has ended: two units lower, fully
    // transparent and turned by 30 degrees.
    Run(0.6f);
    EXPECT_TRUE(Near(stream.Position().y, startY - 2, 0.01f));
    EXPECT_FLOAT_EQ(Liquid("Milk").color.a, 0);
    EXPECT_FLOAT_EQ(stream.LocalRotation(), 30);
    EXPECT_FALSE(static_cast<TikoFoodGamePourable&>(Pourable("Milk")).IsStreamFalling());
}

TEST_F(PourTest, AJitteringCartonShakesAroundItsPoseAndSettlesBack) {
    shake = {0.1f, 0.05f};
    Start();
    Offer();
    DragTo(kReady, {0, 0});
    Run(0.7f);
    auto& carton = static_cast<TikoFoodGamePourable&>(Pourable("Milk"));
    EXPECT_TRUE(carton.IsJittering());
    bool moved = false;
    // A shaking carton may pass through its pose on some frame, so one frame off it is enough. The
    // bound is loose: 0.1 * 12 = 1.2 units to either side.
    for (int i = 0; i < 8; ++i) {
        Run(kDt);
        const Vec2 p = Container("Milk").Position().XY();
        moved = moved || p != kGhost;
        EXPECT_LE(std::abs(p.x - kGhost.x), 0.1f * 12);
    }
    EXPECT_TRUE(moved);
    // The shaking ends long before the two seconds of pouring do, and it must leave the carton
    // exactly on the pose, without drift.
    Run(0.5f);
    EXPECT_FALSE(carton.IsJittering());
    EXPECT_EQ(Container("Milk").Position().XY(), kGhost);
}

TEST_F(PourTest, AReleasedContainerCannotBeDraggedOrPouredAgain) {
    Start();
    Offer();
    Watch("Milk");
    DragTo(kReady, {4, -3});
    EXPECT_TRUE(Pourable("Milk").Disabled());
    Run(0.1f);
    // A new drag while it flies, and another while it pours, from where it is.
    DragTo(Container("Milk").Position().XY(), {-6, -4});
    // Brings the time since release to about 0.7 s, when the carton is pouring. A drag and a
    // direct call to Pour must then both be ignored.
    Run(0.6f);
    DragTo(Container("Milk").Position().XY(), {-6, -4});
    Pourable("Milk").Pour();
    EXPECT_EQ(Container("Milk").Position().XY(), kGhost);
    Run(3);
    EXPECT_EQ(marks["pour"].size(), 1u);
    EXPECT_EQ(marks["done"].size(), 1u);
    EXPECT_EQ(Container("Milk").Position().XY(), kGone);
}

TEST_F(PourTest, AContainerCannotBeCaughtWhileItFliesIn) {
    Start();
    Scheduler().Next();
    Run(0.25f);
    const Vec2 halfway = Container("Milk").Position().XY();
    // A drag in mid-flight must neither take the container nor stop its flight. The same gesture
    // is repeated after it arrives, to show that only the flight prevented it.
    DragTo(halfway, {4, -3});
    EXPECT_FALSE(Pourable("Milk").IsPoured());
    Run(0.35f);
    EXPECT_EQ(Container("Milk").Position().XY(), kReady);
    EXPECT_FALSE(Pourable("Milk").Disabled());
    DragTo(kReady, {4, -3});
    EXPECT_TRUE(Pourable("Milk").IsPoured());
}

TEST_F(PourTest, ASecondFingerRestingOnTheScreenDoesNotBreakThePour) {
    Start();
    Offer();
    Watch("Milk");
    Press({6, 4}, 1);  // resting on the table
    // This finger touches the carton first but never moves; the drag must follow finger 0, which
    // does.
    Press(kReady, 2);  // and one resting on the carton itself
    Press(kReady, 0);
    Drag(kReady + Vec2{0.5f, 0}, 0);
    Drag({2, -3}, 0);
    EXPECT_TRUE(Near(Container("Milk").Position().x, 2, 1e-3f));
    EXPECT_TRUE(Near(Container("Milk").Position().y, -3, 1e-3f));
    Lift({2, -3}, 0);
    // Lifted from the carton's old place while the carton is already flying, which must not
    // release or disturb it again.
    Lift(kReady, 2);
    Run(3.2f);
    Lift({6, 4}, 1);
    EXPECT_EQ(marks["pour"].size(), 1u);
    EXPECT_EQ(marks["done"].size(), 1u);
    EXPECT_EQ(Container("Milk").Position().XY(), kGone);
}

TEST_F(PourTest, AnEggKnocksFourTimesCracksOpenAndLeavesWithoutTurningBack) {
    order = {"Egg"};
    Start();
    Offer();
    Watch("Egg");
    Node& egg = Container("Egg");
    auto& top = *egg.Find("Top")->GetComponent<Platform::SpriteRenderer>();
    auto& bottom = *egg.Find("Bottom")->GetComponent<Platform::SpriteRenderer>();
    EXPECT_FALSE(top.IsEnabled());
    EXPECT_FALSE(bottom.IsEnabled());
    DragTo(kReady, {3, 0});
    Run(0.65f);
    ASSERT_EQ(marks["pour"].size(), 1u);
    auto& pourable = static_cast<TikoFoodGamePourableEgg&>(Pourable("Egg"));
    ASSERT_TRUE(pourable.IsKnocking());

    // Count the legs of the knocking from the shell's drop below the egg.
    Node& shell = *Body("Egg").Find("Content");
    std::vector<float> drops;
    // The limit of 100 keeps the test from hanging if the knocking never ends.
    while (pourable.IsKnocking() && drops.size() < 100) {
        Run(kDt);
        // Measured relative to the egg's own node, so only the shell's knocking counts and not any
        // movement of the egg.
        drops.push_back(egg.Position().y - shell.Position().y);
    }
    int legs = 0;
    // Zero at the start makes the first movement count as a leg. After that a leg is counted at
    // each change of sign: steps of +0.3, +0.2, -0.1 and -0.4 give two.
    float direction = 0;
    for (std::size_t i = 1; i < drops.size(); ++i) {
        const float d = drops[i] - drops[i - 1];
        if (d == 0) continue;  // a leg's end is given twice
        if (d * direction <= 0) ++legs;
        direction = d;
    }
    EXPECT_EQ(legs, 4);
    EXPECT_FLOAT_EQ(*std::max_element(drops.begin(), drops.end()), 0.5f);
    // Four legs in 0.8 s, or 0.2 s each: down and up twice, 0.5 units deep.
    EXPECT_TRUE(Near(drops.size() * kDt, 0.8f, 4 * kDt));

    EXPECT_FALSE(shell.GetComponent<Platform::SpriteRenderer>()->IsEnabled()) << "the whole egg is gone";
    EXPECT_TRUE(top.IsEnabled());
    EXPECT_TRUE(bottom.IsEnabled());
    EXPECT_TRUE(Sfx().IsSoundPlaying("crack"));
    Run(0.35f);
    EXPECT_EQ(egg.Position().XY(), kCrackAt);
    // Opened at the moment it sets off: the halves still sit where the opening left them.
    for (int i = 0; i < 20 && marks["move"].size() < 3; ++i) Run(kDt);
    // An egg moves once more than a carton: to the pouring pose, to the cracking place and out.
    ASSERT_EQ(marks["move"].size(), 3u);
    // World positions, so they hold only until the egg moves off: the halves stand two units to
    // either side of kCrackAt, whose x is 0.
    EXPECT_FLOAT_EQ(top.GetNode().Position().x, -2);
    EXPECT_FLOAT_EQ(bottom.GetNode().Position().x, 2);
    EXPECT_FLOAT_EQ(top.GetNode().LocalRotation(), -30);
    EXPECT_FLOAT_EQ(bottom.GetNode().LocalRotation(), 30);
    EXPECT_EQ(PlayingEffects("shells"), 1);
    Run(0.1f);
    EXPECT_FLOAT_EQ(Body("Egg").LocalRotation(), kTilt) << "an egg stays tilted on its way out";
    Run(0.4f);
    EXPECT_FLOAT_EQ(Body("Egg").LocalRotation(), kTilt);
    EXPECT_EQ(marks["done"].size(), 1u);
    EXPECT_FALSE(egg.ActiveSelf());
}

TEST_F(PourTest, TheSchedulerServesInHierarchyOrderAndReportsDoneOnce) {
    // Differs from the default order, so serving in a fixed sequence would fail.
    order = {"Cream", "Egg", "Milk"};
    Start();
    Scheduler().Next();
    for (int i = 0; i < 3; ++i) {
        Run(0.6f);
        ASSERT_EQ(ready.size(), static_cast<std::size_t>(i + 1));
        DragTo(kReady, {2, 0});
        Scheduler().Next();  // asking early changes nothing while one is out
        // Long enough for a container to finish and the next to fly in. The scheduler offers that
        // one by itself; Next is needed only for the first.
        Run(5);
    }
    EXPECT_EQ(ready, (std::vector<std::string>{"Cream", "Egg", "Milk"}));
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_FLOAT_EQ(progress[0], 1.0f / 3);
    EXPECT_FLOAT_EQ(progress[1], 2.0f / 3);
    EXPECT_FLOAT_EQ(progress[2], 1);
    EXPECT_EQ(schedulerDone, (std::vector<bool>{true}));
    EXPECT_EQ(Scheduler().CounterDone(), 3);
    // With everything served, another request brings no container and no second done report.
    Scheduler().Next();
    Run(1);
    EXPECT_EQ(schedulerDone.size(), 1u);
    EXPECT_EQ(ready.size(), 3u);
}

TEST_F(PourTest, ForceDoneFinishesOnceAndTheSchedulerSkipsWhatIsFinished) {
    Start();
    Scheduler().Next();
    Run(0.6f);
    Watch("Milk");
    Watch("Cream");
    DragTo(kReady, {2, 0});
    Run(0.8f);
    ASSERT_EQ(PlayingEffects("stream"), 1);
    // Finished from outside mid-pour, and the last one before its turn.
    Pourable("Milk").ForceDone();
    // Finishing a container before its turn counts as progress just as pouring it does: two of
    // three are done after these lines.
    Pourable("Cream").ForceDone();
    EXPECT_FALSE(Container("Milk").ActiveSelf());
    Run(0.1f);
    EXPECT_EQ(PlayingEffects("stream"), 0);
    const Platform::Vec3 where = Container("Milk").Position();
    Pourable("Milk").ForceDone();
    Run(3);
    EXPECT_EQ(Container("Milk").Position(), where) << "nothing of the pour goes on";
    // Both containers share the "done" list, so two marks mean one for each, despite the repeated
    // ForceDone on Milk.
    EXPECT_EQ(marks["done"].size(), 2u) << "once each";
    EXPECT_EQ(progress, (std::vector<float>{1.0f / 3, 2.0f / 3}));
    EXPECT_EQ(ready, (std::vector<std::string>{"Milk", "Egg"})) << "the egg comes next";
    EXPECT_FALSE(Container("Cream").ActiveSelf());

    // The egg is the last one open. Once it is done the scheduler finishes without offering Cream,
    // so `ready` stays at two names.
    DragTo(kReady, {2, 0});
    Run(5);
    EXPECT_EQ(schedulerDone, (std::vector<bool>{true}));
    EXPECT_EQ(ready.size(), 2u);
}

TEST_F(PourTest, AContainerFinishedInFlightStopsWhereItIsWithoutAnotherMoveStartOrEnd) {
    Start();
    Offer();
    Watch("Milk");
    DragTo(kReady, {2, 0});
    // A third of the way through the 0.3 s flight, so a move has started but has not ended.
    Run(0.1f);
    ASSERT_TRUE(Pourable("Milk").IsMoving()) << "flying to the pouring pose";
    ASSERT_EQ(marks["move"].size(), 1u);
    ASSERT_TRUE(marks["arrive"].empty());

    Pourable("Milk").ForceDone();
    const Platform::Vec3 where = Container("Milk").Position();
    // Stopping a container that is already finished must stay silent: a late move end would look
    // like an arrival and could start the pour.
    Pourable("Milk").StopMotions();
    Run(1);
    EXPECT_FALSE(Pourable("Milk").IsMoving());
    EXPECT_FALSE(Pourable("Milk").IsLerping());
    EXPECT_EQ(marks["move"].size(), 1u) << "no move starts after it is finished";
    EXPECT_TRUE(marks["arrive"].empty()) << "nor does one end";
    EXPECT_TRUE(marks["pour"].empty());
    EXPECT_EQ(marks["done"].size(), 1u);
    EXPECT_EQ(Container("Milk").Position(), where);
}

TEST_F(PourTest, ASchedulerWithNothingToPourIsDoneWhenAskedForTheFirst) {
    order = {};
    Start();
    // With an empty group the first request reports done at once and the second adds nothing.
    // Progress is not reported, as no container finishes.
    Scheduler().Next();
    Scheduler().Next();
    EXPECT_EQ(schedulerDone, (std::vector<bool>{true}));
    EXPECT_TRUE(progress.empty());
}
