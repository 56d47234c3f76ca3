#include <gtest/gtest.h>

#include "e2e/RunGame.h"

#ifdef ICECREAM_HAVE_SDL
#include "platform/sdl/SdlImageFile.h"

using E2E::RunGame;
using Platform::Sdl::ImagePixels;

namespace {

// Counts pixels in a box around (cx, cy) that satisfy a colour test.
template <class F>
int Count(const ImagePixels& img, int cx, int cy, int half, F test) {
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) n += test(img.At(x, y)) ? 1 : 0;
    return n;
}

bool Strawberry(ImagePixels::Rgba p) {
    return p.r > 200 && p.r > p.g + 60 && p.b > p.g;
}
bool Mint(ImagePixels::Rgba p) {
    return p.g > 180 && p.g > p.r + 40;
}

ImagePixels Shot(const E2E::TempDir& dir, int frames) {
    const auto file = dir.path / ("shot" + std::to_string(frames) + ".png");
    const auto r = RunGame("--headless --size 1136x640 --frames " + std::to_string(frames) +
                           " --screenshot " + file.string() + " --data-dir " + dir.str());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    ImagePixels img;
    EXPECT_TRUE(Platform::Sdl::ReadImage(file, img)) << file;
    return img;
}

}  // namespace

TEST(Intro, TheLogoHalvesAppearInTurnAndEndUpSideBySide) {
    E2E::TempDir dir("intro");
    // The scoop of the mark: strawberry left of the seam, mint right of it.
    const int seam = 568, scoopY = 250, box = 12;

    const ImagePixels early = Shot(dir, 20);  // before the reveal starts
    EXPECT_EQ(Count(early, seam - 35, scoopY, box, Strawberry), 0);
    EXPECT_EQ(Count(early, seam + 35, scoopY, box, Mint), 0);

    // Both halves are in place by 2 s; the intro hands over to the menu at about 2.5 s.
    const ImagePixels done = Shot(dir, 130);
    ASSERT_EQ(done.width, 1136);
    ASSERT_EQ(done.height, 640);
    const int cells = (2 * box + 1) * (2 * box + 1);
    EXPECT_GT(Count(done, seam - 35, scoopY, box, Strawberry), cells / 2);
    EXPECT_GT(Count(done, seam + 35, scoopY, box, Mint), cells / 2);
    EXPECT_EQ(Count(done, seam + 35, scoopY, box, Strawberry), 0) << "the halves must not overlap";
}
#endif
