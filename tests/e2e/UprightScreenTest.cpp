#include <gtest/gtest.h>

#include <string>

#include "e2e/RunGame.h"

#ifdef ICECREAM_HAVE_SDL
#include "platform/sdl/SdlImageFile.h"

using E2E::RunGame;
using Platform::Sdl::ImagePixels;

namespace {

bool Strawberry(ImagePixels::Rgba p) {
    return p.r > 200 && p.r > p.g + 60 && p.r > p.b + 40;
}
bool PaleSky(ImagePixels::Rgba p) {
    return p.b > 200 && p.g > 180 && p.b >= p.r;
}

int Count(const ImagePixels& img, int x0, int y0, int x1, int y1, bool (*test)(ImagePixels::Rgba)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(img.At(x, y)) ? 1 : 0;
    return n;
}

}  // namespace

TEST(UprightScreen, ThePictureAsksToTurnTheScreenInsteadOfShowingAGameCutInHalf) {
    E2E::TempDir dir("upright");
    const auto file = dir.path / "upright.png";
    const auto r = RunGame("--headless --size 640x1136 --dt 0.0166667 --frames 240 --scene Menu --data-dir " +
                           dir.str() + " --screenshot " + file.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ImagePixels img;
    ASSERT_TRUE(Platform::Sdl::ReadImage(file, img));
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 1136);
    // The turning arrow above the middle (rows from the top), and the calm cover everywhere around it:
    // nothing of the menu shows at the edges.
    EXPECT_GT(Count(img, 240, 340, 400, 420, Strawberry), 500) << "no turning arrow";
    EXPECT_GT(Count(img, 0, 100, 80, 300, PaleSky), 80 * 200 * 9 / 10) << "the menu shows beside the prompt";
    EXPECT_GT(Count(img, 560, 800, 640, 1000, PaleSky), 80 * 200 * 9 / 10)
        << "the menu shows beside the prompt";
}

TEST(UprightScreen, TheBotGivesUpAtItsFirstStageAndSaysTheScreenStandsUpright) {
    E2E::TempDir dir("upright");
    // A bound the run must keep even if the bot never gave up: it would run on to it and exit 0.
    const auto r = RunGame("--headless --autoplay --size 640x1136 --dt 0.0166667 --frames 20000 --data-dir " +
                           dir.str());
    EXPECT_NE(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("stage 'menu'"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("the screen stands upright"), std::string::npos) << r.output;
}
#endif
