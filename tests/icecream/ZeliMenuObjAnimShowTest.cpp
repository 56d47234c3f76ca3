#include "icecream/ZeliMenuObjAnimShow.h"

#include <gtest/gtest.h>

#include "icecream/MenuRig.h"

namespace {

using MenuTest::MenuRig;
using Platform::Vec2;

class ZeliMenuObjAnimShowTest : public MenuRig {};

TEST_F(ZeliMenuObjAnimShowTest, StartsHalfItsSizeBeyondTheAnchorOnTheSideWhereItRests) {
    struct Case {
        Vec2 rest, anchor, start;
    } cases[] = {
        // The bottom-right corner is (10, -5); the object is 2 x 1.
        {{4, -2}, {1, 0}, {11, -5.5f}},
        // Resting on the middle line: no offset across.
        {{0, 3}, {0.5f, 1}, {0, 5.5f}},
        {{-6, 0}, {0, 0.5f}, {-11, 0}},
    };
    for (const Case& c : cases) {
        auto& anim = FlyIn(c.rest, c.anchor);
        anim.InitAnim(*controller);
        EXPECT_NEAR(At(anim.GetNode()).x, c.start.x, 1e-4f) << c.rest.x << ", " << c.rest.y;
        EXPECT_NEAR(At(anim.GetNode()).y, c.start.y, 1e-4f) << c.rest.x << ", " << c.rest.y;
    }
}

TEST_F(ZeliMenuObjAnimShowTest, WaitsItsDelayThenFliesAlongTheCurveAndLandsOnItsRestOnce) {
    auto& anim = FlyIn({4, -2}, {1, 0}, 0.5f, 1);
    anim.controlPoint = {0, 4};
    int landed = 0;
    auto sub = anim.OnDone += [&] { ++landed; };
    anim.InitAnim(*controller);

    Frames(8, &anim);  // the delay
    EXPECT_NEAR(At(anim.GetNode()).x, 11, 1e-4f);
    // Half the flight (the delay's last frame does not move it yet): the curve's middle, lifted by half
    // the control offset.
    Frames(9, &anim);
    const Vec2 mid = (Vec2{11, -5.5f} + Vec2{4, -2}) * 0.5f;
    EXPECT_NEAR(At(anim.GetNode()).x, (11 + 2 * mid.x + 4) / 4, 1e-3f);
    EXPECT_NEAR(At(anim.GetNode()).y, (-5.5f + 2 * (mid.y + 4) - 2) / 4, 1e-3f);
    EXPECT_TRUE(anim.IsFlying());
    Frames(6, &anim);
    EXPECT_EQ(landed, 0);
    UntilLanded(anim);
    EXPECT_FALSE(anim.IsFlying());
    EXPECT_EQ(landed, 1);
    EXPECT_NEAR(At(anim.GetNode()).x, 4, 1e-5f);
    EXPECT_NEAR(At(anim.GetNode()).y, -2, 1e-5f);
}

}  // namespace
