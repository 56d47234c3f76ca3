/*
 * Plays gestures through Bot::Hands and checks the pointer events the app delivers, their frames
 * and positions, and what they do to the button and the box. A test queues its gestures first,
 * then calls Run(), which steps the hands ahead of each app frame. Times turn into frames at
 * sixteen a second.
 */
#include <cmath>
#include <vector>

#include "bot/BotRig.h"
#include "bot/Hands.h"
#include "bot/Sight.h"

namespace {

using BotRig::kDt;
using Platform::PointerAction;
using Platform::RecordedPointer;
using Platform::Vec2;

/// Everything the event system received, as the app reports it.
class Gestures : public BotRig::BotScene {
  protected:
    // The base class has already booted the app and stepped one frame, so there is an app to
    // subscribe to.
    Gestures() {
        _seen = app->OnPointerDelivered += [this](const RecordedPointer& e) { events.push_back(e); };
    }
    std::vector<RecordedPointer> events;

  private:
    // Declared after events, so it is destroyed first and no event can reach a vector that is
    // gone. Both go before the base class resets the app.
    Platform::ScopedSubscription _seen;
};

TEST_F(Gestures, ATapPressesAndLiftsOnTheNextFrameAndClicksTheButton) {
    Bot::Sight sight(app->GetWorld());
    const auto at = sight.ScreenOf("Canvas/Button");
    ASSERT_TRUE(at);
    // The screen's centre is (568, 320) and the button sits at (-300, 100) from it, which gives
    // (268, 420) with y pointing up.
    EXPECT_FLOAT_EQ(at->x, 568 - 300);
    EXPECT_FLOAT_EQ(at->y, 320 + 100);
    Bot::Hands hands;
    hands.Play(Bot::Gesture::Tap(*at));
    Run(hands, 4);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].action, PointerAction::Down);
    EXPECT_EQ(events[1].action, PointerAction::Up);
    EXPECT_EQ(events[1].frame, events[0].frame + 1);
    EXPECT_EQ(events[1].position, *at);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(hands.Busy());
}

TEST_F(Gestures, ADragCarriesTheBoxThroughTheCamera) {
    Bot::Sight sight(app->GetWorld());
    const auto from = sight.ScreenOf("Box");
    ASSERT_TRUE(from);
    // 640 pixels show 10 world units, so a unit is 64 pixels and the box at x = 3 is at 568 + 192
    // = 760.
    EXPECT_FLOAT_EQ(from->x, 568 + 3 * 64);
    const Vec2 to = Bot::Sight::WorldToScreen({-2, 1});
    Bot::Hands hands;
    hands.Play(Bot::Gesture::Drag({*from, to}, 1));
    // One second of drag is 16 frames; the rest is room for the lift.
    Run(hands, 24);
    EXPECT_NEAR(box->Position().x, -2, 1e-3);
    EXPECT_NEAR(box->Position().y, 1, 1e-3);
    EXPECT_EQ(events.front().action, PointerAction::Down);
    EXPECT_EQ(events.back().action, PointerAction::Up);
    EXPECT_EQ(events.back().position, to);
    // Spread over the second, a frame at a time.
    EXPECT_EQ(events.back().frame - events.front().frame, 16);
}

TEST_F(Gestures, ACircleKeepsItsRadiusAndEndsWhereItStarted) {
    const Vec2 centre{500, 300};
    Bot::Hands hands;
    hands.Play(Bot::Gesture::Circle(centre, 80, 2, 2));
    Run(hands, 40);
    ASSERT_GT(events.size(), 20u);
    for (const auto& e : events) EXPECT_NEAR(Vec2::Distance(e.position, centre), 80, 1.0f) << e.frame;
    // The circle starts and ends to the right of its centre, at 500 + 80.
    EXPECT_NEAR(events.back().position.x, 580, 1e-2);
    EXPECT_NEAR(events.back().position.y, 300, 1e-2);
    // The path turns: it visits the far side of the centre.
    bool left = false;
    // The far side is at x = 420; anything below 430 counts. A finger resting at one point would
    // pass the distance check but not this one.
    for (const auto& e : events) left = left || e.position.x < centre.x - 70;
    EXPECT_TRUE(left);
}

TEST_F(Gestures, ASecondFingerRestsWhileTheFirstDragsAndTheDragStillCarries) {
    Bot::Sight sight(app->GetWorld());
    const Vec2 to = Bot::Sight::WorldToScreen({0, -2});
    Bot::Hands hands;
    // The box first goes to (0, -2); the last 64 pixels carry it one unit further, to x = 1. The
    // three parts take 1.5 s, 24 of the 30 frames run.
    hands.Play(Bot::Gesture::Press(*sight.ScreenOf("Box"))
                   .MoveTo(to, 0.5f)
                   .Stay(0.5f)
                   .MoveTo(to + Vec2{64, 0}, 0.5f));
    hands.Alongside(Bot::Gesture::Hold({100, 600}, 1, 1));
    Run(hands, 30);
    EXPECT_NEAR(box->Position().x, 1, 1e-3);
    EXPECT_NEAR(box->Position().y, -2, 1e-3);
    int downs = 0, ups = 0;
    for (const auto& e : events) {
        downs += e.action == PointerAction::Down;
        ups += e.action == PointerAction::Up;
    }
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(events[1].pointerId, 1) << "the second finger touches down with the first";
}

TEST_F(Gestures, PausesAndGesturesPlayOneAfterAnother) {
    const Vec2 at{50, 50};
    Bot::Hands hands;
    hands.Play(Bot::Gesture::Pause(0.5f));
    hands.Play(Bot::Gesture::Tap(at));
    hands.Play(Bot::Gesture::Tap(at));
    // The scene has stepped already, so frames are counted from here and not from zero.
    const long start = app->FrameCount();
    Run(hands, 20);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].frame, start + 8) << "after half a second of sixteenths";
    EXPECT_EQ(events[2].action, PointerAction::Down);
    EXPECT_EQ(events[2].frame, events[1].frame) << "the next press follows the lift at once";
}

TEST_F(Gestures, ReleasingLiftsEveryFingerThatIsDown) {
    Bot::Hands hands;
    // Five seconds are 80 frames, so after two frames neither hold can have ended and both lifts
    // must come from Release().
    hands.Play(Bot::Gesture::Hold({10, 10}, 5));
    hands.Alongside(Bot::Gesture::Hold({20, 20}, 5, 1));
    Run(hands, 2);
    hands.Release(*app);
    app->Step(kDt);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2].action, PointerAction::Up);
    EXPECT_EQ(events[3].action, PointerAction::Up);
    EXPECT_FALSE(hands.Busy());
}

}  // namespace
