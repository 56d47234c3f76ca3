/*
 * Checks that the first help page grows its pictures from scale 0 to 1 in turn, each with the
 * sound listed at its index. A test starts the rig with a setup, opens the book, shows the help,
 * then steps frames and reads the scales and the play counts.
 */
#include "icecream/ZeliHudHelpPageOne.h"

#include <gtest/gtest.h>

#include "icecream/BookRig.h"

namespace {

using BookTest::BookRig;
using Tiko::IceCream::ZeliHudHelpPageOne;

class ZeliHudHelpPageOneTest : public BookRig {
  protected:
    // The cast is dereferenced unchecked, so page 0 of the rig has to be of this type.
    ZeliHudHelpPageOne& Page() const { return *dynamic_cast<ZeliHudHelpPageOne*>(Help().pages[0]); }
    float Scale(int i) const {
        return Page().animImgs[static_cast<std::size_t>(i)]->GetNode().LocalScale().x;
    }
    /// One picture's pop: four frames of growth, and the frame in which the next one begins.
    void Pop() { Step(5); }
};

TEST_F(ZeliHudHelpPageOneTest, PicturesGrowOneAfterAnotherEachWithItsSound) {
    Start(Recipes(3));
    Open();
    Book().ShowHelp();
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Scale(i), 0) << i;

    Pop();
    EXPECT_FLOAT_EQ(Scale(0), 1);
    EXPECT_FLOAT_EQ(Scale(2), 0);
    EXPECT_EQ(Played("pop"), 1);
    EXPECT_EQ(Played("chime"), 0);
    Pop();
    EXPECT_FLOAT_EQ(Scale(1), 1);
    EXPECT_EQ(Played("chime"), 1);
    Pop();
    EXPECT_FLOAT_EQ(Scale(2), 1);
    EXPECT_EQ(Played("sparkle"), 1);
    EXPECT_FALSE(Page().IsAnimating());
}

TEST_F(ZeliHudHelpPageOneTest, ThreePicturesWithTwoSoundNamesPlayTwoSounds) {
    auto setup = Recipes(3);
    // The third picture has no sound at its index, yet it must still grow to full size.
    setup.pictureSounds = {"pop", "chime"};
    Start(std::move(setup));
    Open();
    Book().ShowHelp();
    Step(20);
    EXPECT_FLOAT_EQ(Scale(2), 1);
    EXPECT_EQ(Played("pop"), 1);
    EXPECT_EQ(Played("chime"), 1);
    EXPECT_EQ(Played("sparkle"), 0);
}

TEST_F(ZeliHudHelpPageOneTest, AnEmptySoundNameIsSilentAndReopeningGrowsThePicturesAgain) {
    auto setup = Recipes(3);
    setup.pictureSounds = {"", "chime", ""};
    Start(std::move(setup));
    Open();
    Book().ShowHelp();
    Step(20);
    EXPECT_EQ(Played("chime"), 1);

    // Scales must be back at 0 before any frame runs. Play counts carry on across openings, hence
    // 2 at the end.
    Help().Show(false);
    Book().ShowHelp();
    EXPECT_FLOAT_EQ(Scale(0), 0);
    EXPECT_TRUE(Page().IsAnimating());
    Step(20);
    EXPECT_EQ(Played("chime"), 2);
}

}  // namespace
