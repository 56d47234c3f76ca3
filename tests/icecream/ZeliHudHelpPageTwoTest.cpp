/*
 * Checks that the second help page starts transparent on being turned to, fades in over three
 * frames and is switched off by the next turn.
 */
#include "icecream/ZeliHudHelpPageTwo.h"

#include <gtest/gtest.h>

#include "icecream/BookRig.h"

namespace {

using BookTest::BookRig;
using Tiko::IceCream::ZeliHudHelpPageTwo;

class ZeliHudHelpPageTwoTest : public BookRig {};

TEST_F(ZeliHudHelpPageTwoTest, TheFadingHelpPageFadesInEachTimeItShows) {
    Start(Recipes(3));
    Open();
    Book().ShowHelp();
    auto& page = *dynamic_cast<ZeliHudHelpPageTwo*>(Help().pages[1]);
    Help().NextPage();
    EXPECT_TRUE(page.GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(page.cg->alpha, 0);
    // One frame must land strictly between the ends, which rules out a jump to full alpha.
    Step();
    EXPECT_GT(page.cg->alpha, 0);
    EXPECT_LT(page.cg->alpha, 1);
    Step(2);
    EXPECT_FLOAT_EQ(page.cg->alpha, 1);
    EXPECT_FALSE(page.IsAnimating());

    Help().NextPage();
    EXPECT_FALSE(page.GetNode().ActiveSelf());
}

}  // namespace
