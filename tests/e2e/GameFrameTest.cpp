/*
 * Runs the game to a screenshot and judges the picture, either by counting pixels of a given
 * colour around the buttons or by comparing whole files. Shot fixes the size, time step and seed,
 * so that two runs differ only in the arguments a test adds. The tests are built only when
 * ICECREAM_HAVE_SDL is defined.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/RunGame.h"

#ifdef ICECREAM_HAVE_SDL
#include "platform/sdl/SdlImageFile.h"

using E2E::ReadFile;
using E2E::RunGame;
using Platform::Sdl::ImagePixels;

namespace {

// At 1136 x 640 the home button's centre is 86 px from the left and top edges, the book button's
// 226 px from the left; pixel rows below count from the top of the picture.
constexpr int kButtonsRow = 86, kHomeX = 86, kBookX = 226;

// One channel must be bright and clearly above another, which accepts a range of shades instead of
// one exact colour.
bool Sky(ImagePixels::Rgba p) {
    return p.b > 180 && p.b > p.r + 60;
}
bool Strawberry(ImagePixels::Rgba p) {
    return p.r > 180 && p.r > p.g + 60;
}

// Looks at a square of 2 * half + 1 pixels a side, so half 20 covers 1681 pixels. It is not
// clipped to the picture, so the centre must lie at least half pixels inside each edge.
int Count(const ImagePixels& img, int cx, int cy, int half, bool (*test)(ImagePixels::Rgba)) {
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) n += test(img.At(x, y)) ? 1 : 0;
    return n;
}

ImagePixels Shot(const std::string& args, const std::filesystem::path& file) {
    const auto r = RunGame("--headless --size 1136x640 --dt 0.0166667 --seed 3 " + args + " --screenshot " +
                           file.string());
    // These don't end the test, since GoogleTest's fatal checks need a void function; a picture
    // comes back even when reading failed.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    ImagePixels img;
    EXPECT_TRUE(Platform::Sdl::ReadImage(file, img)) << file;
    return img;
}

}  // namespace

TEST(GameFrame, BothModesShowTheHomeAndBookButtonsOverTheKitchen) {
    for (const char* mode : {"make", "decorate"}) {
        E2E::TempDir dir(mode);
        const ImagePixels img =
            Shot(std::string("--scene Game --frames 120 --mode ") + mode + " --data-dir " + dir.str(),
                 dir.path / "frame.png");
        // Stops here if the picture was not read at the expected size, before pixels are looked up
        // at fixed places.
        ASSERT_EQ(img.width, 1136) << mode;
        EXPECT_GT(Count(img, kHomeX, kButtonsRow, 20, Sky), 200) << mode << ": no home button";
        EXPECT_GT(Count(img, kBookX - 30, kButtonsRow, 10, Strawberry), 100) << mode << ": no book button";
    }
}

TEST(GameFrame, ARecordedGameReplaysToTheSameScreenshot) {
    E2E::TempDir dir("replay");
    // Open the book from its button, then turn to the second page (the next-page arrow sits on the
    // right edge, halfway up).
    const auto script = dir.path / "script.jsonl", recording = dir.path / "run.jsonl";
    // Pointer heights count from the bottom, so the book button at row 86 is y = 640 - 86 = 554.
    // The temporary stream closes at the end of this statement, so the script is complete before
    // the game reads it.
    std::ofstream(script) << R"({"width":1136,"height":640}
{"frame":40,"pointer":0,"kind":"down","x":226,"y":554}
{"frame":43,"pointer":0,"kind":"up","x":226,"y":554}
{"frame":90,"pointer":0,"kind":"down","x":1060,"y":297}
{"frame":93,"pointer":0,"kind":"up","x":1060,"y":297}
)";
    // The last tap ends at frame 93, leaving over 50 frames before the picture. Each run gets its
    // own data folder so that nothing saved by one reaches the next.
    const std::string run = "--scene Game --frames 150 ";
    std::filesystem::create_directories(dir.path / "a");
    std::filesystem::create_directories(dir.path / "b");
    std::filesystem::create_directories(dir.path / "c");
    Shot(run + "--replay " + script.string() + " --record " + recording.string() + " --data-dir " +
             (dir.path / "a").string(),
         dir.path / "a.png");
    // Replays what the first run recorded, not the script, so recording and replaying are both
    // tested.
    Shot(run + "--replay " + recording.string() + " --data-dir " + (dir.path / "b").string(),
         dir.path / "b.png");
    Shot(run + "--data-dir " + (dir.path / "c").string(), dir.path / "untouched.png");

    const std::string first = ReadFile(dir.path / "a.png"), again = ReadFile(dir.path / "b.png");
    // Two empty files would compare as equal.
    ASSERT_FALSE(first.empty());
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print the bytes of both pictures.
    EXPECT_TRUE(first == again) << "the replay drew a different last frame";
    EXPECT_FALSE(first == ReadFile(dir.path / "untouched.png")) << "the taps did not open the book";
}
#endif
