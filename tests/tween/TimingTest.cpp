/*
 * Pins down which constructor Timing picks from its argument types, since a wrong pick would still
 * compile and silently turn a delay into a repeat count.
 */
#include "tween/Timing.h"

#include <gtest/gtest.h>

namespace {

using Velto::Tween::Easing;
using Velto::Tween::Timing;

void ExpectTiming(const Timing& t, float dur, float dly, Easing easing, int repeat) {
    EXPECT_FLOAT_EQ(t.dur, dur);
    EXPECT_FLOAT_EQ(t.dly, dly);
    EXPECT_EQ(t.easing, easing);
    EXPECT_EQ(t.repeat, repeat);
}

TEST(Timing, AnIntegerSecondArgumentIsARepeatCount) {
    ExpectTiming(Timing(2.0, 3), 2.0f, 0.0f, Easing::Linear, 3);
    ExpectTiming(Timing(2.0f, -1), 2.0f, 0.0f, Easing::Linear, -1);
}

// 3.0f lands in the delay here, while the integer 3 in the test above lands in the repeat count;
// the two differ only in type.
TEST(Timing, AFloatingSecondArgumentIsADelay) {
    ExpectTiming(Timing(2.0, 0.5), 2.0f, 0.5f, Easing::Linear, 0);
    ExpectTiming(Timing(2.0f, 3.0f), 2.0f, 3.0f, Easing::Linear, 0);
}

TEST(Timing, EasingForms) {
    ExpectTiming(Timing(2.0, Easing::OutQuad), 2.0f, 0.0f, Easing::OutQuad, 0);
    ExpectTiming(Timing(1.0f, 0.25f, Easing::InBack), 1.0f, 0.25f, Easing::InBack, 0);
    ExpectTiming(Timing(1.0f, 0.25f, Easing::InBack, 4), 1.0f, 0.25f, Easing::InBack, 4);
    ExpectTiming(Timing(1.5f), 1.5f, 0.0f, Easing::Linear, 0);
}

}  // namespace
