/*
 * Pins the arithmetic of the plain timer: how scaled steps add up, when an update reports the end,
 * and how added time is limited. Time is passed in by hand, so the boundary at exactly the full
 * duration can be tested. The getters show that updates are not clamped, while AddTime is.
 */
#include "core/Timer.h"

#include <gtest/gtest.h>

namespace {

using Velto::Chrono::Timer;
using Velto::Chrono::TimerData;

TEST(Timer, ReachingTheDurationExactlyStillCountsAsRunning) {
    Timer timer(1.0f);
    EXPECT_TRUE(timer.UpdateTimer(0.5f));
    // 0.5 + 0.5 is exactly 1.0 in binary floating point, so this tests the boundary itself: the
    // end needs a time strictly greater than the duration.
    EXPECT_TRUE(timer.UpdateTimer(0.5f));
    EXPECT_FLOAT_EQ(timer.GetPercentage(), 1.0f);
    EXPECT_FALSE(timer.UpdateTimer(0.001f));
}

TEST(Timer, ZeroDurationRunsOnAZeroDtAndEndsOnAnyPositiveOne) {
    Timer timer(0.0f);
    EXPECT_TRUE(timer.UpdateTimer(0.0f));
    EXPECT_FALSE(timer.UpdateTimer(1e-6f));
}

TEST(Timer, KeepsCountingAfterTheEnd) {
    Timer timer(1.0f);
    EXPECT_FALSE(timer.UpdateTimer(1.5f));
    EXPECT_FALSE(timer.UpdateTimer(1.0f));
    // Time runs on to 1.5 + 1.0 = 2.5. The delta is duration minus current time, hence negative,
    // and the percentage is a fraction that may exceed 1.
    EXPECT_FLOAT_EQ(timer.GetCurrentTime(), 2.5f);
    EXPECT_FLOAT_EQ(timer.GetDeltaTime(), -1.5f);
    EXPECT_FLOAT_EQ(timer.GetPercentage(), 2.5f);
}

TEST(Timer, MultiplierScalesEachDt) {
    Timer timer(TimerData(1.0f, 2.0f));
    EXPECT_TRUE(timer.UpdateTimer(0.25f));
    EXPECT_FLOAT_EQ(timer.GetCurrentTime(), 0.5f);
    // 0.3 counts double, so the time goes from 0.5 to 1.1 and passes the end.
    EXPECT_FALSE(timer.UpdateTimer(0.3f));
}

TEST(Timer, KeepsItsOwnCopyOfTheRecord) {
    TimerData data(2.0f);
    Timer timer(data);
    timer.UpdateTimer(1.0f);
    EXPECT_EQ(data.Cur, 0.0f);
}

TEST(Timer, ResetKeepsDurationAndMultiplier) {
    Timer timer(TimerData(1.0f, 0.5f));
    timer.UpdateTimer(4.0f);
    timer.Reset();
    EXPECT_EQ(timer.GetCurrentTime(), 0.0f);
    // At half speed 2.0 counts as 1.0, exactly the duration, so it still runs; a lost multiplier
    // would end it here.
    EXPECT_TRUE(timer.UpdateTimer(2.0f));
    EXPECT_FALSE(timer.UpdateTimer(0.1f));
}

struct AddTimeCase {
    float cur;
    float add;
    float expected;
};

void PrintTo(const AddTimeCase& c, std::ostream* os) {
    *os << c.add << " added at " << c.cur;
}

class TimerAddTime : public ::testing::TestWithParam<AddTimeCase> {};

TEST_P(TimerAddTime, StaysWithinOnePeriod) {
    const auto c = GetParam();
    Timer timer(5.0f);
    timer.UpdateTimer(c.cur);
    // Adding time moves the current time back, and the result is held between 0 and 5: 3 - 1 gives
    // 2, 3 - 10 stops at 0 and 3 + 10 stops at 5. From 7 the result 6 is still past the end and
    // becomes 5.
    timer.AddTime(c.add);
    EXPECT_FLOAT_EQ(timer.GetCurrentTime(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimerAddTime,
                         ::testing::Values(AddTimeCase{3.0f, 1.0f, 2.0f},    // lengthens the rest
                                           AddTimeCase{3.0f, 10.0f, 0.0f},   // never beyond a full period
                                           AddTimeCase{3.0f, -1.0f, 4.0f},   // a negative time shortens
                                           AddTimeCase{3.0f, -10.0f, 5.0f},  // never past the end
                                           AddTimeCase{7.0f, 1.0f, 5.0f}),
                         [](const auto& i) {
                             // Names must be unique and free of signs and dots, so the sign turns
                             // into a word and the numbers are cut to integers: {3, -10, 5}
                             // becomes Remove10sAt3. New cases that differ only in fractions would
                             // clash.
                             return std::string(i.param.add < 0 ? "Remove" : "Add") +
                                    std::to_string(
                                        static_cast<int>(i.param.add < 0 ? -i.param.add : i.param.add)) +
                                    "sAt" + std::to_string(static_cast<int>(i.param.cur));
                         });  // an ended timer is brought back to its end

}  // namespace
