#include "icecream/ZeliGameHints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "icecream/ZeliGameController.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Node.h"
#include "scenes/SceneRig.h"
#include "ui/TikoHintDirector.h"
#include "ui/TikoHudTutorFinger.h"

namespace {

using Platform::Node;
using Platform::Vec2;

/// The real "Game" scene played with a finger from the first pour to eating, one step of the hint
/// table after the other, watching the tutor hand between the steps.
class GameHints : public SceneTest::IceCreamRig {
  protected:
    void SetUp() override {
        StartGame("make", 1);
        _onIdle = Director().OnIdle += [this](const std::string& step, int count) {
            shown.push_back(step);
            counts.push_back(count);
        };
    }

    Tiko::TikoHintDirector& Director() const { return *Find<Tiko::TikoHintDirector>(); }
    Tiko::TikoHudTutorFinger& Hand() const { return *Gc().tutorFinger; }
    std::string Step() const {
        const Tiko::HintStep* s = Director().CurrentStep();
        return s ? s->name : std::string();
    }
    Node* Target() const {
        const Tiko::HintStep* s = Director().CurrentStep();
        return s && s->target ? s->target() : nullptr;
    }
    Node* Other() const {
        const Tiko::HintStep* s = Director().CurrentStep();
        return s && s->to ? s->to() : nullptr;
    }
    Vec2 PointOf(const Node& n) const { return Director().PointOf(n); }
    Vec2 Hand2() const { return Hand().GetNode().Position().XY(); }

    // --- the finger
    void TapNode(const Node& n) { TapWorld(PointOf(n)); }
    /// A press where nothing takes touches: high on the wall, under the awning.
    static Vec2 Wall() {
        return {static_cast<float>(Platform::Screen::Width()) * 0.5f,
                static_cast<float>(Platform::Screen::Height()) * 0.86f};
    }
    void TouchTheWall(int frames = 1) {
        app->QueuePointerDown(3, Wall());
        Frames(frames);
        app->QueuePointerUp(3, Wall());
        Frames(1);
    }
    /// Presses at from, goes through the points one frame each (in steps) and lets go.
    void DragThrough(const std::vector<Vec2>& worldPoints) {
        app->QueuePointerDown(0, Screen(worldPoints.front()));
        Frames(1);
        for (std::size_t i = 1; i < worldPoints.size(); ++i)
            for (int k = 1; k <= 6; ++k) {
                app->QueuePointerMove(0, Screen(Vec2::Lerp(worldPoints[i - 1], worldPoints[i], k / 6.0f)));
                Frames(1);
            }
        app->QueuePointerUp(0, Screen(worldPoints.back()));
        Frames(1);
    }
    void Circle(Vec2 centre, float radius, int frames) {
        app->QueuePointerDown(0, Screen(centre + Vec2{radius, 0}));
        Frames(1);
        for (int f = 0; f < frames; ++f) {
            const float a = static_cast<float>(f) * 0.35f;
            app->QueuePointerMove(0,
                                  Screen(centre + Vec2{radius * std::cos(a), radius * 0.7f * std::sin(a)}));
            Frames(1);
        }
        app->QueuePointerUp(0, Screen(centre));
        Frames(1);
    }

    /// Whether the hand, while it shows, comes to the point (a circle: goes round it at radius).
    bool HandReaches(Vec2 point, float radius, int frames) {
        bool reached = false;
        for (int i = 0; i < frames && Hand().IsShown(); ++i) {
            const float d = Vec2::Distance(Hand2(), point);
            reached = reached || std::abs(d - radius) < 0.35f;
            Frames(1);
        }
        return reached;
    }

    std::vector<std::string> shown;
    std::vector<int> counts;

  public:
    // --- how a child finishes each kind of step
    static void PourIt(GameHints& t) {
        Node* container = t.Target();
        ASSERT_NE(container, nullptr);
        t.DragThrough({t.PointOf(*container), t.PointOf(*t.Other()) + Vec2{1, 2}});
    }

    static void TapTarget(GameHints& t) {
        ASSERT_NE(t.Target(), nullptr);
        t.TapNode(*t.Target());
    }

    static void Stir(GameHints& t) { t.Circle(t.PointOf(*t.Target()), 1.5f, 110); }

    static void Mix(GameHints& t) { t.Circle(t.PointOf(*t.Target()) + Vec2{0, 0.4f}, 1.3f, 70); }

    static void DropTopping(GameHints& t) {
        ASSERT_NE(t.Other(), nullptr);
        const Vec2 from = t.PointOf(*t.Target());
        t.DragThrough({from, from + Vec2{0.5f, 0}, from + Vec2{1.6f, 0}, t.PointOf(*t.Other())});
    }

    static void Eat(GameHints& t) {
        const Vec2 top = t.PointOf(*t.Target());
        for (int i = 0; i < 7; ++i)
            t.TapWorld(top + Vec2{0.5f * static_cast<float>(i % 3 - 1), -0.7f * (i / 3)});
    }

  private:
    Velto::ScopedSubscription _onIdle;
};

/// A step of the table, what the hand must point at, and how a child gets it done.
struct HintCase {
    const char* name;
    const char* target;
    std::function<void(GameHints&)> finish;
};

const std::vector<HintCase>& Table() {
    static const std::vector<HintCase> steps = {
        {"pour", "milk", &GameHints::PourIt},
        {"pour", "cream", &GameHints::PourIt},
        {"pour", "sugar", &GameHints::PourIt},
        {"pour", "egg", &GameHints::PourIt},
        {"stir", "Spoon", &GameHints::Stir},
        {"flavour", "vanilla", &GameHints::TapTarget},
        {"next", "BtnNext", &GameHints::TapTarget},
        {"mixer", "Cream", &GameHints::Mix},
        {"second-flavour", "BtnYes", &GameHints::TapTarget},
        {"flavour", "strawberry", &GameHints::TapTarget},
        {"next", "BtnNext", &GameHints::TapTarget},
        {"mixer", "Cream", &GameHints::Mix},
        {"switch", "Switch", &GameHints::TapTarget},
        {"ok", "BtnOk", &GameHints::TapTarget},
        {"cone", "cone_chocolate", &GameHints::TapTarget},
        {"next-to-scoops", "BtnNextDecorate", &GameHints::TapTarget},
        {"scoop", "OwnCream", &GameHints::TapTarget},
        {"next-to-toppings", "BtnNextDecorate", &GameHints::TapTarget},
        {"topping", "syrup_chocolate", &GameHints::DropTopping},
        {"topping-tab", "Kind_sprinkle", &GameHints::TapTarget},
        {"topping", "sprinkle_rainbow", &GameHints::DropTopping},
        {"next-to-eating", "BtnNextDecorate", &GameHints::TapTarget},
        {"eat", "Cream", &GameHints::Eat},
    };
    return steps;
}

TEST_F(GameHints, EveryStepIsHintedAfterFiveIdleSecondsHiddenByATouchAndGoneOnceDoneAndAgainAfterARestart) {
    constexpr int kFive = 5 * 32;
    for (const HintCase& step : Table()) {
        SCOPED_TRACE(std::string(step.name) + " on " + step.target);
        auto atStep = [&] { return Step() == step.name && Target() && Target()->Name() == step.target; };
        ASSERT_TRUE(Until(atStep, 40 * 32))
            << "the step waiting is " << Step() << " on " << (Target() ? Target()->Name() : "nothing");
        // From a touch on, five idle seconds bring the hand to the very node the step needs.
        TouchTheWall();
        EXPECT_FALSE(Hand().IsShown()) << "a finger touched the screen";
        const std::size_t before = shown.size();
        Frames(kFive - 8);
        EXPECT_FALSE(Hand().IsShown()) << "too soon";
        ASSERT_TRUE(Until([&] { return Hand().IsShown(); }, 16));
        ASSERT_EQ(shown.size(), before + 1);
        EXPECT_EQ(shown.back(), step.name);
        const Tiko::HintStep& hint = *Director().CurrentStep();
        const bool circles = hint.gesture == Tiko::HintGesture::Circle;
        EXPECT_TRUE(HandReaches(PointOf(*Target()) + hint.offset, circles ? hint.radius : 0, 16));

        // A touch anywhere takes it away at once.
        TouchTheWall();
        EXPECT_FALSE(Hand().IsShown()) << "a finger touched the screen";

        // Back after another idle spell; the child does the step through the hand, which never takes
        // the touch, and the hint of that step is over for good.
        ASSERT_TRUE(Until([&] { return Hand().IsShown(); }, kFive + 16));
        step.finish(*this);
        if (HasFatalFailure()) return;
        for (int i = 0; i < 2 * kFive; ++i) {
            ASSERT_FALSE(atStep()) << "the finished step waits again";
            if (!Step().empty()) break;  // the next step has begun
            Frames(1);
        }
        EXPECT_FALSE(Hand().IsShown() && atStep());
    }
    EXPECT_TRUE(Gc().IsGameOver.Value());

    // Played again with the restart button, an idle child sees the hand at the first step once more.
    Node& restart = Named("BtnRestart");
    ASSERT_TRUE(Until([&] { return restart.ActiveInHierarchy(); }, 10 * 32));
    Frames(32);
    TapNode(restart);
    ASSERT_TRUE(Until([&] { return !Step().empty(); }, 20 * 32)) << "no step waits after the restart";
    const std::string first = Step();
    ASSERT_TRUE(Until([&] { return Hand().IsShown(); }, kFive + 4 * 32)) << "no hint at " << first;
    EXPECT_EQ(Step(), first) << "the hand shows the step waiting";
}

TEST_F(GameHints, AnIdleChildSeesTheHintAgainAfterGrowingPausesAndNeverWhileAFingerRests) {
    ASSERT_TRUE(Until([&] { return Step() == "pour"; }, 10 * 32));
    // A finger resting on the screen is a child at work: no hint however long it stays.
    app->QueuePointerDown(3, Wall());
    for (int i = 0; i < 12 * 32; ++i) {
        Frames(1);
        ASSERT_FALSE(Hand().IsShown()) << "at frame " << i;
    }
    app->QueuePointerUp(3, Wall());
    Frames(1);

    // Then idle for a minute: the hint comes 5 s after the finger left, and then after longer and
    // longer pauses, up to 15 s.
    std::vector<float> starts;
    bool was = false;
    for (int i = 0; i < 70 * 32; ++i) {
        Frames(1);
        const bool is = Hand().IsShown();
        if (is && !was) starts.push_back(static_cast<float>(i) / 32);
        was = is;
    }
    ASSERT_GE(starts.size(), 5u);
    EXPECT_NEAR(starts[0], 5, 0.1f);
    std::vector<float> gaps;
    for (std::size_t i = 1; i < starts.size(); ++i) gaps.push_back(starts[i] - starts[i - 1]);
    // Each gap is the showing (2.2 s for a drag) and a pause of 7.5, 10, 12.5, then 15 s.
    const float expected[] = {9.7f, 12.2f, 14.7f, 17.2f, 17.2f};
    for (std::size_t i = 0; i < gaps.size() && i < std::size(expected); ++i)
        EXPECT_NEAR(gaps[i], expected[i], 0.1f) << "pause " << i;
    EXPECT_EQ(counts.front(), 1);
    EXPECT_EQ(counts.back(), static_cast<int>(starts.size())) << "the panda hears how long the child waits";
    EXPECT_EQ(shown.back(), "pour");
}

}  // namespace
