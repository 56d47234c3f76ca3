/*
 * Checks that the panda stays still relative to its flight until it has landed, then bobs between
 * its rest and one unit below.
 */
#include "icecream/ZeliMenuRedPanda.h"

#include <gtest/gtest.h>

#include "icecream/MenuRig.h"

namespace {

using MenuTest::MenuRig;

class ZeliMenuRedPandaTest : public MenuRig {};

TEST_F(ZeliMenuRedPandaTest, OnceLandedItSinksAUnitInTwoSecondsAndRisesBackForever) {
    auto& anim = FlyIn({0, -3}, {0.5f, 0}, 0, 0.5f);
    auto& panda = anim.GetNode().AddComponent<Tiko::IceCream::ZeliMenuRedPanda>();
    panda.animShow = &anim;
    anim.InitAnim(*controller);
    Frames(4, &anim);
    EXPECT_FALSE(panda.IsMoving()) << "still flying";
    UntilLanded(anim);
    ASSERT_TRUE(panda.IsMoving());

    // Frame counts add up from the landing: -3.5 after 16, -4 after 32, -3 after 64, and -3.5
    // again in the next cycle.
    struct Step {
        int frames;
        float y;
    } steps[] = {{16, -3.5f}, {16, -4}, {32, -3}, {16, -3.5f}};
    for (const Step& s : steps) {
        Frames(s.frames, &anim);
        EXPECT_NEAR(At(panda.GetNode()).y, s.y, 0.07f);
    }
    EXPECT_NEAR(At(panda.GetNode()).x, 0, 1e-5f);
}

}  // namespace
