/*
 * Checks the wobble of a menu object whose fly-in has landed. Rotation is sampled frame by frame
 * over two cycles of rest and swing, and each cycle ends upright so that the next is measured from
 * the same point.
 */
#include "icecream/ZeliMenuAnimPulse.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "icecream/MenuRig.h"

namespace {

using MenuTest::MenuRig;
using Tiko::IceCream::ZeliMenuAnimPulse;

class ZeliMenuAnimPulseTest : public MenuRig {};

TEST_F(ZeliMenuAnimPulseTest, OnceLandedItRestsThenWobblesFourTimesAndStartsAgain) {
    auto& anim = FlyIn({4, 2}, {1, 1}, 0, 0.5f);
    auto& pulse = anim.GetNode().AddComponent<ZeliMenuAnimPulse>();
    pulse.animShow = &anim;
    anim.InitAnim(*controller);
    UntilLanded(anim);
    ASSERT_TRUE(pulse.IsShaking());

    // Both extremes start at 0, so a rest gives 0 and a swing reaching -10 and 10 gives 20.
    const auto swing = [&](int frames) {
        float lo = 0, hi = 0;
        for (int i = 0; i < frames; ++i) {
            Frames(1, &anim);
            lo = std::min(lo, anim.GetNode().LocalRotation());
            hi = std::max(hi, anim.GetNode().LocalRotation());
        }
        return hi - lo;
    };
    // The limit of 10 frames makes a wobble that doesn't settle fail the check instead of hanging
    // the test.
    const auto upright = [&] {
        for (int i = 0; i < 10 && anim.GetNode().LocalRotation() != 0; ++i) Frames(1, &anim);
        return anim.GetNode().LocalRotation();
    };
    for (int round = 0; round < 2; ++round) {
        // Most of a rest of 1.5 s without a turn...
        EXPECT_FLOAT_EQ(swing(18), 0) << round;
        // ...then about a second of swinging between -10 and 10 degrees, and upright again.
        EXPECT_NEAR(swing(22), 20, 0.5f) << round;
        EXPECT_FLOAT_EQ(upright(), 0) << round;
    }
}

}  // namespace
