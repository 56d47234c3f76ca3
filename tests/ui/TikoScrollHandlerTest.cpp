/*
 * Feeds a scroll handler with touches, drags and time steps and records what it sends out. The
 * handler reads the current value through CurValue and reports each new one through OnScroll,
 * which the fixture stores back, closing the loop. A touch goes OnFocus, OnDrag, OnUnfocus; a fast
 * enough release then coasts as Update is called.
 */
#include "ui/TikoScrollHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tiko::TikoScrollHandler;

// A value between 0 and 10 that takes whatever the handler sends.
class ScrollHandlerTest : public ::testing::Test {
  protected:
    explicit ScrollHandlerTest(float start = 5) : value(start), handler(MakeOptions()) {}

    TikoScrollHandler::Options MakeOptions() {
        TikoScrollHandler::Options options;
        options.MinLimit = 0;
        options.MaxLimit = 10;
        options.CurValue = [this] { return value; };
        options.OnScroll += [this](float v) {
            value = v;
            sent.push_back(v);
        };
        return options;
    }

    // value and sent come before handler, whose options capture this fixture: members are set up
    // in this order and torn down in reverse, so the callbacks find both alive.
    float value;
    std::vector<float> sent;
    TikoScrollHandler handler;
};

struct ClampCase {
    const char* name;
    float to;
    float sent;
    // True strictly between the limits; a value on a limit counts as not fitting, though it is
    // sent unchanged.
    bool inside;
};

void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollHandlerClampTest : public ScrollHandlerTest, public ::testing::WithParamInterface<ClampCase> {};

}  // namespace

TEST_P(ScrollHandlerClampTest, ScrollSendsTheValueWithinTheLimitsAndTellsWhetherItFitted) {
    EXPECT_EQ(handler.Scroll(GetParam().to), GetParam().inside);
    EXPECT_EQ(sent, std::vector<float>{GetParam().sent});
}

INSTANTIATE_TEST_SUITE_P(Values, ScrollHandlerClampTest,
                         ::testing::Values(ClampCase{"Between", 4, 4, true}, ClampCase{"Below", -3, 0, false},
                                           ClampCase{"Above", 12, 10, false},
                                           ClampCase{"OnTheLowerLimit", 0, 0, false},
                                           ClampCase{"OnTheUpperLimit", 10, 10, false}));

TEST_F(ScrollHandlerTest, TheValueFollowsTheFingerAfterTheFirstDragOfTheHandlersLife) {
    handler.OnDrag(3);
    EXPECT_TRUE(sent.empty()) << "no drag without a focus";
    handler.OnFocus(1);
    handler.OnDrag(2);
    EXPECT_TRUE(sent.empty()) << "the very first drag only records where the finger is";
    // A drag moves the value by the finger's change since the last point: 5 + (4 - 2) = 7. In the
    // second touch the reference is already 0, so 7 - 1.5 = 5.5.
    handler.OnDrag(4);
    EXPECT_EQ(value, 7);
    handler.OnUnfocus(0);
    handler.OnFocus(0);
    handler.OnDrag(-1.5f);
    EXPECT_EQ(value, 5.5f) << "from the second touch on, the first drag moves the value";
}

TEST_F(ScrollHandlerTest, AReleaseOf0Point3CoastsFrom7Point5AndStopsWithin0Point075Seconds) {
    handler.OnFocus(0);
    // The release delta is multiplied by 25, giving 7.5, and each update of 0.025 s takes 2.5 off
    // the speed; the third brings it to 0.
    handler.OnUnfocus(0.3f);
    ASSERT_TRUE(handler.IsScrolling());
    // Speed 7.5, then 5 and 2.5: 0.1875 + 0.125 + 0.0625 units back against the delta.
    for (int i = 0; i < 3; ++i) handler.Update(0.025f);
    EXPECT_FALSE(handler.IsScrolling());
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_FLOAT_EQ(sent[0], 4.8125f);
    EXPECT_FLOAT_EQ(sent[1], 4.6875f);
    EXPECT_FLOAT_EQ(sent[2], 4.625f);
    handler.Update(0.025f);
    EXPECT_EQ(sent.size(), 3u);
}

TEST_F(ScrollHandlerTest, CoastingStopsAtALimitAndOnTheNextPress) {
    // The step of 0.1875 would go past 0, so the value is clamped there and coasting ends early.
    value = 0.1f;
    handler.OnFocus(0);
    handler.OnUnfocus(0.3f);
    handler.Update(0.025f);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(handler.IsScrolling());

    handler.OnFocus(0);
    handler.OnUnfocus(-0.3f);
    handler.Update(0.025f);
    EXPECT_FLOAT_EQ(value, 0.1875f) << "a negative delta coasts the other way";
    handler.OnFocus(1);
    handler.Update(0.025f);
    EXPECT_FLOAT_EQ(value, 0.1875f);
}

TEST_F(ScrollHandlerTest, ASlowReleaseOrOneWithoutAPressDoesNotCoast) {
    handler.OnFocus(0);
    handler.OnUnfocus(0.1f);
    EXPECT_FALSE(handler.IsScrolling());
    // Large enough to coast, so the answer depends on the missing press.
    handler.OnUnfocus(2);
    EXPECT_FALSE(handler.IsScrolling()) << "the focus already ended";
}
