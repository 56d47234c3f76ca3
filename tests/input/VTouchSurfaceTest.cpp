/*
 * Sends finger strokes to a full-screen touch surface and follows them to three kinds of consumer:
 * direct subscribers, a listener tied to a rectangle, and a particle player that leaves a trail.
 * The surface keeps an entry per finger from press to release and raises start, move and end
 * events that the others build on. The fixtures stack in the same way, each adding a consumer to
 * the shared scene and recording what it hears.
 */
#include "input/VTouchSurface.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TouchRig.h"
#include "input/VRTTouchListenerBase.h"

namespace {

using Platform::Node;
using Platform::Vec2;
using Platform::Vec3;
using Touch = Velto::UI::VTouchSurface::Touch;
using Velto::UI::VRTTouchListenerBase;

// The handlers capture `this`. Their subscriptions are members of this derived fixture, so they
// are destroyed before the scene's app, which belongs to the base.
class TouchSurfaceTest : public TouchRig::TouchScene {
  protected:
    TouchSurfaceTest() {
        subs.push_back(surface->OnStartTouch += [this](const Touch& t) { Log("start", t); });
        subs.push_back(surface->OnMovingTouch += [this](const Touch& t) { Log("move", t); });
        subs.push_back(surface->OnEndTouch += [this](const Touch& t) { Log("end", t); });
    }
    // Writes lines such as "move 7 600,450": event, finger, then pixels cut to whole numbers. It
    // also checks for each event that the touch's position agrees with its pointer data.
    void Log(const char* what, const Touch& t) {
        EXPECT_EQ(t.ScreenPos, t.PointerData.position);
        log.push_back(std::string(what) + " " + std::to_string(t.PointerData.pointerId) + " " +
                      std::to_string(static_cast<int>(t.ScreenPos.x)) + "," +
                      std::to_string(static_cast<int>(t.ScreenPos.y)));
    }

    std::vector<Velto::ScopedSubscription> subs;
    std::vector<std::string> log;
};

// The first move covers 30 px, which starts the drag and is reported twice. The map entry keeps
// the press position throughout, so code that needs the current position has to take it from the
// event. The release point appears in "end" alone, without a move before it.
TEST_F(TouchSurfaceTest, OneFingerStartsMovesAndEndsAndLeavesTheMapAtTheEndOfItsDrag) {
    Down({100, 100});
    EXPECT_EQ(surface->Find(0)->ScreenPos, (Vec2{100, 100}));
    Move({100, 130});
    Move({140, 130});
    EXPECT_EQ(surface->Find(0)->ScreenPos, (Vec2{100, 100})) << "moves leave the map alone";
    Up({150, 130});
    EXPECT_EQ(log, (std::vector<std::string>{"start 0 100,100", "move 0 100,130", "move 0 100,130",
                                             "move 0 140,130", "end 0 150,130"}));
    EXPECT_EQ(surface->Find(0), nullptr);
}

// Ids 3 and 7 show that entries are looked up by finger id and not by a running index. Clearing
// the log drops the two starts, so what remains comes from finger 7's 50 px move.
TEST_F(TouchSurfaceTest, TwoFingersKeepTwoEntriesAndAMoveReportsOnlyItsOwnFinger) {
    Down({100, 100}, 3);
    Down({600, 400}, 7);
    EXPECT_EQ(surface->TouchCount(), 2u);
    log.clear();

    Move({600, 450}, 7);
    ASSERT_EQ(log, (std::vector<std::string>{"move 7 600,450", "move 7 600,450"}));
    EXPECT_EQ(surface->Find(3)->ScreenPos, (Vec2{100, 100}));
    EXPECT_EQ(surface->Find(7)->ScreenPos, (Vec2{600, 400}));

    Up({600, 450}, 7);
    EXPECT_EQ(surface->Find(7), nullptr);
    EXPECT_NE(surface->Find(3), nullptr) << "the still finger is untouched";
}

// A 200 x 200 zone left of the centre (screen 168..368 x 220..420) with no image, so touches land on
// the surface beneath it.
class RectListenerTest : public TouchSurfaceTest {
  protected:
    RectListenerTest() : zone(Box("Zone", {-300, 0}, {200, 200}, false)) {
        listener = &zone.AddComponent<VRTTouchListenerBase>();
        listener->InitTouchListener(*surface, nullptr);
        subs.push_back(listener->OnStartTouch += [this](const Touch&) { heard.push_back("start"); });
        subs.push_back(listener->OnEndTouch += [this](const Touch&) { heard.push_back("end"); });
        subs.push_back(listener->OnEndTouchInside += [this](const Touch&) { heard.push_back("inside"); });
        subs.push_back(listener->OnEndTouchOutside += [this](const Touch&) { heard.push_back("outside"); });
    }
    // No frame runs between the three events; what the listener hears comes straight from the
    // surface's events.
    void Stroke(Vec2 from, Vec2 to) {
        Down(from);
        Move(to);
        Up(to);
    }

    Node& zone;
    VRTTouchListenerBase* listener = nullptr;
    std::vector<std::string> heard;
};

// Judged against the zone's edges: `kIn` is its centre, `kIn2` is nearer the upper right but still
// inside, and `kOut` is far past the right edge at 368.
constexpr Vec2 kIn{268, 320};
constexpr Vec2 kIn2{300, 380};
constexpr Vec2 kOut{800, 320};

struct StrokeCase {
    const char* name;
    Vec2 from;
    Vec2 to;
    std::vector<std::string> heard;
};

void PrintTo(const StrokeCase& c, std::ostream* os) {
    *os << c.name;
}

class RectListenerStrokeTest : public RectListenerTest, public ::testing::WithParamInterface<StrokeCase> {};

// Where the stroke starts decides whether anything is heard; where it ends decides between
// "inside" and "outside", which follows "end". Focus has to be clear after all four strokes, or
// the next touch would be judged with stale state.
TEST_P(RectListenerStrokeTest, OnlyATouchThatStartedInsideIsReported) {
    const StrokeCase& c = GetParam();
    Stroke(c.from, c.to);
    EXPECT_EQ(heard, c.heard);
    EXPECT_FALSE(listener->IsFocus());
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, RectListenerStrokeTest,
    ::testing::Values(StrokeCase{"InsideToInside", kIn, kIn2, {"start", "end", "inside"}},
                      StrokeCase{"InsideToOutside", kIn, kOut, {"start", "end", "outside"}},
                      StrokeCase{"OutsideToInside", kOut, kIn, {}},
                      StrokeCase{"OutsideToOutside", kOut, {900, 100}, {}}));

// The first stroke would have been reported if the zone were active. In the second half the zone
// is destroyed between press and release, and the surface, which lives on, must not call into the
// dead listener.
TEST_F(RectListenerTest, AnInactiveZoneIgnoresTouchesAndAGoneZoneIsNoLongerCalled) {
    zone.SetActive(false);
    Stroke(kIn, kIn2);
    EXPECT_TRUE(heard.empty());

    zone.SetActive(true);
    Down(kIn);
    Node::Destroy(&zone);
    // Lets the destruction finish before the release. From here on `zone` and `listener` dangle,
    // so the test reads nothing but `heard`.
    Frames(1);
    Up(kIn);
    EXPECT_EQ(heard, (std::vector<std::string>{"start"}));
}

// The player was listed before the pool, so it found the pool only by waiting for the scene start.
class TrailTest : public TouchSurfaceTest {
  protected:
    // Returns the puffs in child order, which matches the order they were left in as long as no
    // copy is reused. The trail tests run no frames during a stroke, so no puff ends and returns
    // to the pool midway.
    std::vector<Vec3> Puffs() const {
        std::vector<Vec3> out;
        for (auto& child : pool->GetNode().Children())
            if (child->ActiveSelf()) out.push_back(child->Position());
        return out;
    }
    // Turns a pixel back into world units, 64 to a unit from the centre: (632, 384) becomes (1,
    // 1). The z of -1 is the depth set in the puff's template.
    static Vec3 WorldOf(Vec2 screen) { return {(screen.x - 568) / 64, (screen.y - 320) / 64, -1}; }
};

TEST_F(TrailTest, EachMovementOfTheFingerLeavesOnePuffAtItsWorldPosition) {
    // Fatal, because without the pool the player could leave no puffs and the checks below would
    // fail for an unrelated reason.
    ASSERT_EQ(player->ParticlePool, pool);
    Down({568, 320});
    EXPECT_TRUE(Puffs().empty()) << "a press alone leaves no trail";
    Move({600, 320});
    Move({632, 384});
    Move({696, 256});
    Up({696, 256});

    // The first move both begins the drag and drags: two reported movements at the same place.
    const std::vector<Vec3> expected{WorldOf({600, 320}), WorldOf({600, 320}), WorldOf({632, 384}),
                                     WorldOf({696, 256})};
    const std::vector<Vec3> puffs = Puffs();
    // Four reports use exactly the pool's four initial copies. The check is fatal so that the loop
    // never reads past the end of `expected`.
    ASSERT_EQ(puffs.size(), expected.size());
    for (std::size_t i = 0; i < puffs.size(); ++i) {
        EXPECT_NEAR(puffs[i].x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(puffs[i].y, expected[i].y, 1e-4f) << i;
        EXPECT_EQ(puffs[i].z, expected[i].z) << "the effect keeps its own depth";
    }
}

TEST_F(TrailTest, ASceneWithoutATrailIdLeavesNoTrail) {
    // Cleared after the scene has started, so the player has to look at the id when the finger
    // moves and not keep a copy from its start.
    player->swipeParticleId.clear();
    Down({568, 320});
    Move({600, 320});
    Up({600, 320});
    EXPECT_TRUE(Puffs().empty());
}

}  // namespace
