// A game eaten the way a child eats it: ten taps spread over the ice cream and the cone, 40 frames
// apart, replayed from a recording kept beside this test, headless and in a window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "RunGame.h"
#include "VirtualDisplay.h"

#ifdef ICECREAM_HAVE_SDL
#include "platform/sdl/SdlImageFile.h"

namespace {

using Platform::Sdl::ImagePixels;

const std::filesystem::path kRecording = std::filesystem::path(ICECREAM_TEST_FIXTURES) / "ten-bites.jsonl";
// The recording: a two-scoop ice cream with a caramel cap on the table from frame 4437; the taps at
// frames 4560, 4600 ... 4920, the first at (568, 300) from the bottom left.
constexpr int kAfterFirstBite = 4598;
constexpr int kAfterLastBite = 5100;  // the last tap plus three seconds: crumbs and pieces have gone
constexpr int kLongAfter = 5400;      // the kitchen and the empty stand, the celebration settled
// Where the ice cream stood, from the top left: the cone's tip to the top scoop, beyond both sides.
constexpr int kFoodX0 = 480, kFoodX1 = 660, kFoodY0 = 170, kFoodY1 = 535;
// The "all gone" banner covers the top of it for a few seconds after the last bite.
constexpr int kUnderBanner = 340;

struct Frames {
    ImagePixels behind, bitten, eaten;
};

// The three moments of one replay, each from a run of its own, all at once. An empty display: headless,
// drawn by the software renderer; else in a window on it, unpaced, drawn by the accelerated one.
Frames Replay(const E2E::TempDir& dir, const std::string& display) {
    std::string all;
    for (const int frames : {kLongAfter, kAfterFirstBite, kAfterLastBite}) {
        const std::string f = std::to_string(frames);
        const std::string where = display.empty()
                                      ? std::string(" --headless")
                                      // The window's graphics libraries keep some memory to the end:
                                      // the game's own leaks are checked by the headless runs.
                                      : " --unpaced";
        all += "( " +
               (display.empty()
                    ? ""
                    : "DISPLAY=" + display +
                          // The accelerated renderer by name: the virtual display has no
                          // driver, so the game would pick the software one.
                          " SDL_RENDER_DRIVER=opengl SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ") +
               ICECREAM_EXE + where + " --seed 1 --replay " + kRecording.string() + " --frames " + f +
               " --data-dir " + (dir.path / ("data-" + f)).string() + " --screenshot " +
               (dir.path / ("frame-" + f + ".png")).string() + "; echo \"" + f + " exit $?\" ) & ";
    }
    const auto r = E2E::RunGame("--help >/dev/null 2>&1; " + all + "wait");
    Frames out;
    for (const auto& [frames, pixels] :
         {std::pair{kLongAfter, &out.behind}, {kAfterFirstBite, &out.bitten}, {kAfterLastBite, &out.eaten}}) {
        const std::string f = std::to_string(frames);
        EXPECT_NE(r.output.find(f + " exit 0"), std::string::npos) << r.output;
        EXPECT_TRUE(Platform::Sdl::ReadImage(dir.path / ("frame-" + f + ".png"), *pixels)) << r.output;
    }
    return out;
}

int Difference(ImagePixels::Rgba a, ImagePixels::Rgba b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

int Lightness(ImagePixels::Rgba p) {
    return (p.r * 3 + p.g * 6 + p.b) / 10;
}

void ExpectBitesWithEdgesAndAnEmptyStand(const Frames& f) {
    const ImagePixels& behind = f.behind;
    const ImagePixels& bitten = f.bitten;
    const ImagePixels& eaten = f.eaten;
    ASSERT_EQ(behind.width, 1136);
    ASSERT_EQ(bitten.width, 1136);
    ASSERT_EQ(eaten.width, 1136);

    // The first bite, at (568, 300) from the bottom left: inside it, what lies behind the ice cream.
    constexpr int kX = 568, kY = 640 - 300;
    for (int dy = -6; dy <= 6; dy += 3)
        for (int dx = -6; dx <= 6; dx += 3)
            EXPECT_LE(Difference(bitten.At(kX + dx, kY + dy), behind.At(kX + dx, kY + dy)), 8)
                << "inside the bite at " << dx << ", " << dy;
    // Outward from its middle, the first pixel that is not the wall is the bite's edge: darker than the
    // wall, and darker than the scoop a little further out.
    int rays = 0, edged = 0;
    for (int k = 0; k < 8; ++k) {
        const double a = k * 3.14159265 / 4;
        for (int d = 10; d < 60; ++d) {
            const int x = kX + static_cast<int>(std::lround(d * std::cos(a)));
            const int y = kY - static_cast<int>(std::lround(d * std::sin(a)));
            if (Difference(bitten.At(x, y), behind.At(x, y)) <= 24) continue;
            ++rays;
            // The band is the darkest of the next few pixels; the scoop is a little beyond it.
            int edge = 255;
            for (int e = 0; e < 4; ++e)
                edge = std::min(
                    edge, Lightness(bitten.At(kX + static_cast<int>(std::lround((d + e) * std::cos(a))),
                                              kY - static_cast<int>(std::lround((d + e) * std::sin(a))))));
            const int beyond =
                Lightness(bitten.At(kX + static_cast<int>(std::lround((d + 14) * std::cos(a))),
                                    kY - static_cast<int>(std::lround((d + 14) * std::sin(a)))));
            if (edge + 40 < Lightness(behind.At(x, y)) && edge + 8 < beyond) ++edged;
            break;
        }
    }
    EXPECT_GE(rays, 6) << "the bite is ringed by the ice cream";
    // Crumbs of the bite still fall through the bottom of the hole, and sprinkles sit on the rim.
    EXPECT_GE(edged * 8, rays * 5) << edged << " of " << rays
                                   << ": the cut edge is darker than the wall and than the scoop beyond it";

    // After the last bite nothing of the ice cream is left, nothing hangs in the air and no crumb lies
    // about: where it stood is the kitchen and the empty stand.
    int off = 0, total = 0;
    for (int y = kUnderBanner; y < kFoodY1; ++y)
        for (int x = kFoodX0; x < kFoodX1; ++x, ++total)
            off += Difference(eaten.At(x, y), behind.At(x, y)) > 8;
    EXPECT_EQ(off, 0) << "of " << total << " pixels where the ice cream stood";
    // It was there before the first bite was taken from it.
    int was = 0;
    for (int y = kFoodY0; y < kFoodY1; ++y)
        for (int x = kFoodX0; x < kFoodX1; ++x) was += Difference(bitten.At(x, y), behind.At(x, y)) > 8;
    EXPECT_GT(was, total / 4);
}

}  // namespace

TEST(EatingReplay, BitesShowWhatIsBehindWithADarkerEdgeAndTheLastLeavesAnEmptyStand) {
    E2E::TempDir dir("eating");
    ExpectBitesWithEdgesAndAnEmptyStand(Replay(dir, ""));
}

// The same recording replayed in a window: its accelerated renderer cuts the bites, rims them and lets
// the last one clear the stand as the software renderer does.
TEST(EatingReplay, InAWindowTooBitesShowWhatIsBehindWithADarkerEdgeAndTheLastLeavesAnEmptyStand) {
    E2E::VirtualDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << "no X server could be started (Xvfb missing or failing)";
    E2E::TempDir dir("eating-window");
    const Frames window = Replay(dir, display.Name());
    ExpectBitesWithEdgesAndAnEmptyStand(window);
    // The same game as headless, with its silent device: a window and a sound device draw nothing from
    // the game's seeded draws, so the sprinkles lie and the first bite turns alike. Over the busy ice
    // cream the two renderers' smoothing alone leaves about 30 dB; another seed's sprinkles, about 21.
    const std::string f = std::to_string(kAfterFirstBite);
    const auto r = E2E::RunGame("--headless --seed 1 --replay " + kRecording.string() + " --frames " + f +
                                " --data-dir " + (dir.path / "data-headless").string() + " --screenshot " +
                                (dir.path / "headless.png").string());
    ImagePixels headless;
    ASSERT_TRUE(Platform::Sdl::ReadImage(dir.path / "headless.png", headless)) << r.output;
    ASSERT_EQ(headless.width, window.bitten.width);
    double sum = 0;
    for (int y = kFoodY0; y < kFoodY1; ++y)
        for (int x = kFoodX0; x < kFoodX1; ++x) {
            const auto p = headless.At(x, y), q = window.bitten.At(x, y);
            for (const int d : {p.r - q.r, p.g - q.g, p.b - q.b}) sum += static_cast<double>(d) * d;
        }
    const double mse = sum / (3.0 * (kFoodX1 - kFoodX0) * (kFoodY1 - kFoodY0));
    EXPECT_GE(mse <= 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse), 26.0)
        << "dB between the window's ice cream and the headless one after the first bite";
}
#endif
