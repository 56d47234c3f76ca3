// The accelerated renderer in a window and the software renderer offscreen draw the same frames of
// the decorate page and of eating alike.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "RunGame.h"
#include "VirtualDisplay.h"

#ifdef ICECREAM_HAVE_SDL
#include "platform/sdl/SdlImageFile.h"

namespace {

namespace fs = std::filesystem;
using Platform::Sdl::ImagePixels;

const fs::path kRecording = fs::path(ICECREAM_TEST_FIXTURES) / "decorate-and-bite.jsonl";
// The recording (decorate mode, seed 5): a cone, two scoops and toppings by frame 520; the first
// bites at frames 791 to 797.
constexpr int kDecorating = 520;
constexpr int kEating = 830;

double Psnr(const ImagePixels& a, const ImagePixels& b) {
    double sum = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const auto p = a.At(x, y), q = b.At(x, y);
            for (const int d : {p.r - q.r, p.g - q.g, p.b - q.b}) sum += static_cast<double>(d) * d;
        }
    const double mse = sum / (3.0 * a.width * a.height);
    return mse <= 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace

TEST(RendererParity, AWindowAndTheSoftwareRendererDrawTheDecoratePageAndEatingAlike) {
    E2E::VirtualDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << "no X server could be started (Xvfb missing or failing)";
    E2E::TempDir dir("parity");
    const std::string game =
        std::string(ICECREAM_EXE) + " --scene Game --mode decorate --seed 5 --replay " + kRecording.string();
    std::string all;
    for (int frames : {kDecorating, kEating}) {
        const std::string f = std::to_string(frames);
        const auto at = [&](const std::string& what) { return (dir.path / (what + f)).string(); };
        // The window's graphics libraries keep some memory to the end: the game's own leaks are
        // checked by every headless run.
        all += game + " --headless --frames " + f + " --data-dir " + at("soft-data") + " --screenshot " +
               at("soft") + ".png & ";
        // The accelerated renderer by name: on a display with no driver the game picks the software one.
        all += "DISPLAY=" + display.Name() +
               " SDL_RENDER_DRIVER=opengl SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + game +
               " --unpaced --frames " + f + " --data-dir " + at("window-data") + " --screenshot " +
               at("window") + ".png & ";
    }
    const auto r = E2E::RunGame("--help >/dev/null 2>&1; " + all + "wait");
    for (int frames : {kDecorating, kEating}) {
        const std::string f = std::to_string(frames);
        ImagePixels soft, window;
        ASSERT_TRUE(Platform::Sdl::ReadImage(dir.path / ("soft" + f + ".png"), soft)) << r.output;
        ASSERT_TRUE(Platform::Sdl::ReadImage(dir.path / ("window" + f + ".png"), window)) << r.output;
        ASSERT_EQ(soft.width, window.width);
        ASSERT_EQ(soft.height, window.height);
        EXPECT_GE(Psnr(soft, window), 35.0) << "frame " << f;
    }
}
#endif
