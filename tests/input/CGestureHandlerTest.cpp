/*
 * Checks how raw finger events on a node become taps, swipes and presses. The fixture places a
 * touchable pad in the scene and writes each gesture to a text log, so a test can compare kind,
 * position and order in one go. Gestures are delivered only after the handler has been told to
 * take them, and press durations grow only while the handler is updated by hand. Further tests
 * cover the hooks below the handler: what remains on the node when a handler goes away, and how
 * listeners add up or replace each other.
 */
#include "input/CGestureHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TouchRig.h"
#include "input/CTapHandler.h"
#include "input/EventHookExt.h"
#include "input/SwipeEventData.h"
#include "platform/ui/Button.h"

namespace {

using Platform::EventTrigger;
using Platform::PointerEvent;
using Platform::PointerEventType;
using Platform::Vec2;
using TouchRig::kDt;
using Velto::UI::CGestureHandler;
using Velto::UI::CTapHandler;
using Velto::UI::SwipeAxis;
using Velto::UI::SwipeEventData;

// One swipe and its expected reading. Directions follow the content rather than the sign of y: up
// is -1 and down is 1, while right is 1 and left is -1.
struct SwipeCase {
    const char* name;
    Vec2 delta;
    SwipeAxis axis;
    int direction;
};

// gtest finds this by argument type and so prints a readable case name on failure; it has to stay
// in the same namespace as the struct.
void PrintTo(const SwipeCase& c, std::ostream* os) {
    *os << c.name;
}

class SwipeEventDataTest : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(SwipeEventDataTest, ReadsTheAxisAndDirectionOfItsDelta) {
    const SwipeCase& c = GetParam();
    const SwipeEventData ev(c.delta, {1, 2});
    EXPECT_EQ(ev.Axis(), c.axis);
    EXPECT_EQ(ev.Direction(), c.direction);
}

// The longer side decides the axis: {30, -29} is horizontal because 30 exceeds 29. Equal sides
// count as vertical, and a delta of zero has the direction 0.
INSTANTIATE_TEST_SUITE_P(Deltas, SwipeEventDataTest,
                         ::testing::Values(SwipeCase{"Up", {3, 30}, SwipeAxis::Vertical, -1},
                                           SwipeCase{"Down", {-3, -30}, SwipeAxis::Vertical, 1},
                                           SwipeCase{"Right", {30, -29}, SwipeAxis::Horizontal, 1},
                                           SwipeCase{"Left", {-30, 3}, SwipeAxis::Horizontal, -1},
                                           SwipeCase{"TieUp", {20, 20}, SwipeAxis::Vertical, -1},
                                           SwipeCase{"TieDown", {-20, -20}, SwipeAxis::Vertical, 1},
                                           SwipeCase{"Still", {0, 0}, SwipeAxis::Vertical, 0}));

// A 200 x 200 pad right of the screen centre (screen 668..868 x 220..420) whose gestures are logged.
class GestureTest : public TouchRig::TouchScene {
  protected:
    // Box needs the canvas, which exists by now because the base class constructor has already
    // booted the scene.
    GestureTest() : pad(Box("Pad", {200, 0}, {200, 200}, true)) {}

    // Listens to gestures whether or not the handler has them switched on, so an unwanted one
    // would appear in the log. Press durations are left to the test that measures them.
    void Watch(CGestureHandler& h) {
        h.OnTapListeners() += [this](Vec2 p) { log.push_back("tap " + Str(p)); };
        h.OnStartSwipeListeners() += [this](const SwipeEventData& e) {
            log.push_back("start " + Str(e.Pos));
            starts.push_back(e);
        };
        h.OnSwipingListeners() += [this](const SwipeEventData& e) { log.push_back("swipe " + Str(e.Pos)); };
        h.OnEndSwipeListeners() += [this](const SwipeEventData& e) { log.push_back("end " + Str(e.Pos)); };
        h.OnStartPressListeners() += [this] { log.push_back("press"); };
    }
    // Drops fractions, which is enough as the tests use whole pixels.
    static std::string Str(Vec2 p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    void Tap(Vec2 p, int id = 0) {
        Down(p, id);
        Up(p, id);
    }

    Platform::Node& pad;
    std::vector<std::string> log;
    std::vector<SwipeEventData> starts;
};

TEST_F(GestureTest, AnUpwardDragSwipesVerticallyTowardMinusOneAndRaisesNoTap) {
    CGestureHandler h(pad);
    h.SetTappable().SetDraggable();
    Watch(h);
    Down({768, 300});
    Move({770, 340});
    Move({772, 380});
    Up({772, 380});

    EXPECT_EQ(log,
              (std::vector<std::string>{"start 770,340", "swipe 770,340", "swipe 772,380", "end 772,380"}));
    // The first move covers (2, 40), more than the 10 px threshold, and is reported both as the
    // start and as the first swipe. Its y is the longer side and positive, hence vertical and -1.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Axis(), SwipeAxis::Vertical);
    EXPECT_EQ(starts[0].Direction(), -1);
    EXPECT_FALSE(h.IsSwiping());
}

TEST_F(GestureTest, AClickFromAnotherFingerDuringADragIsNoTapButOneAfterItIs) {
    CGestureHandler h(pad);
    h.SetTappable().SetDraggable();
    Watch(h);
    Down({700, 300}, 0);
    Move({700, 340}, 0);
    // Removes the start and swipe entries so that just the effect of the second finger is
    // compared.
    log.clear();

    Tap({800, 250}, 1);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.empty()) << log.front();

    Up({700, 340}, 0);
    Tap({800, 250}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"end 700,340", "tap 800,250"}));
}

TEST_F(GestureTest, OnlyTheGesturesSwitchedOnAreDelivered) {
    CGestureHandler h(pad);
    h.SetTappable();
    Watch(h);
    Down({768, 300});
    // This is 40 px, enough for a drag, yet Watch logs no swipe since dragging was not switched
    // on.
    Move({768, 340});
    Up({768, 340});
    Tap({760, 310});
    // Nothing takes the drag, so the platform still counts the release as a click on the pad.
    EXPECT_EQ(log, (std::vector<std::string>{"tap 768,340", "tap 760,310"}));
}

TEST_F(GestureTest, APressReportsItsDurationAndTheNextPressStartsFromZero) {
    CGestureHandler h(pad);
    h.SetPressable();
    Watch(h);
    float pressing = 0;
    std::vector<float> ends;
    h.OnPressingListeners() += [&](float dt) { pressing += dt; };
    h.OnEndPressListeners() += [&](float total) { ends.push_back(total); };
    // The app step does not advance the handler, so each frame has to pass the time to both.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            app.Step(kDt);
            h.UpdateHandler(kDt);
        }
    };

    frames(3);
    EXPECT_EQ(pressing, 0) << "no press before the finger goes down";
    Down({768, 320});
    EXPECT_EQ(log, (std::vector<std::string>{"press"}));
    frames(8);
    Up({768, 320});
    frames(3);
    Down({768, 320});
    frames(2);
    Up({768, 320});

    // The two presses last 8 and 2 frames: 10 * 0.0625 = 0.625 in total, and 0.5 and 0.125 apart.
    // Sixteenths are exact in floats, so plain equality works. The idle frames before and between
    // add nothing.
    EXPECT_EQ(pressing, 0.625f);
    EXPECT_EQ(ends, (std::vector<float>{0.5f, 0.125f}));
}

TEST_F(GestureTest, TappingAfterTheHandlerIsGoneReachesNobody) {
    auto h = std::make_unique<CGestureHandler>(pad);
    h->SetTappable();
    Watch(*h);
    // Destroying the handler has to unhook it from the pad, which lives on with its trigger
    // component.
    h.reset();
    Tap({768, 320});
    EXPECT_TRUE(log.empty());
    CGestureHandler again(pad);
    again.SetTappable();
    Watch(again);
    Tap({768, 320});
    EXPECT_EQ(log, (std::vector<std::string>{"tap 768,320"}));
    EXPECT_EQ(pad.GetComponents<EventTrigger>().size(), 1u) << "the node's trigger is reused";
}

TEST_F(GestureTest, SettingTheTapListenersTwiceKeepsEveryListener) {
    std::vector<std::string> heard;
    CTapHandler tap(pad, [&](Vec2) { heard.push_back("first"); });
    // Despite the name this adds to the listeners, including the one given to the constructor, and
    // they are called in the order they were added.
    tap.SetOnTapListeners([&](Vec2) { heard.push_back("second"); });
    tap.SetOnTapListeners([&](Vec2 p) { heard.push_back("third " + Str(p)); });
    Tap({700, 300});
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "third 700,300"}));
}

TEST_F(GestureTest, HookingAgainThroughTheSameSlotListsTheCallbackOnce) {
    auto& trigger = pad.AddComponent<EventTrigger>();
    // Each subscription is a slot for one callback: hooking through it again ends what it held
    // before.
    Velto::ScopedSubscription a;
    Velto::ScopedSubscription b;
    int aCalls = 0;
    int bCalls = 0;
    using Velto::UI::EventHookExt::AddEventTriggerListener;
    AddEventTriggerListener(trigger, PointerEventType::Click, a, [&](const PointerEvent&) { ++aCalls; });
    AddEventTriggerListener(trigger, PointerEventType::Click, a, [&](const PointerEvent&) { ++aCalls; });
    AddEventTriggerListener(trigger, PointerEventType::Click, b, [&](const PointerEvent&) { ++bCalls; });
    AddEventTriggerListener(trigger, PointerEventType::Down, b, [&](const PointerEvent&) { ++bCalls; });

    // There is one entry per event type, in order of first use, so the three click hooks share the
    // first entry.
    ASSERT_EQ(trigger.triggers.size(), 2u);
    EXPECT_EQ(trigger.triggers[0].eventID, PointerEventType::Click);
    EXPECT_EQ(trigger.triggers[1].eventID, PointerEventType::Down);
    // A tap sends a down and then a click, so it would reach b twice if its click hook were still
    // in place.
    Tap({768, 320});
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 1) << "b moved from click to down";
}

}  // namespace
