#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "core/MathExtensions.h"
#include "e2e/RunGame.h"
#include "platform/input/InputRecording.h"

using E2E::ReadFile;
using E2E::RunGame;

namespace {

// The temporary stream closes at the end of the statement, so the file is complete before a game
// process opens it.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// At 1136 x 640 the settings cog sits in the top right corner, 24 px in from both edges and 120 px
// across; the open panel's sound toggle is 200 px left of the centre and 58 px above it.
const char* const kSoundOffScript = R"({"width":1136,"height":640}
{"frame":30,"pointer":0,"kind":"down","x":1052,"y":556}
{"frame":33,"pointer":0,"kind":"up","x":1052,"y":556}
{"frame":100,"pointer":0,"kind":"down","x":368,"y":378}
{"frame":104,"pointer":0,"kind":"up","x":368,"y":378}
)";

// Time step, seed and frame count are all pinned so that two runs can be compared byte for byte.
// The script's last event is at frame 104, which leaves some 55 frames for its effect to show
// before the final picture.
const std::string kFixed = "--headless --dt 0.0166667 --seed 7 --frames 160";

}  // namespace

#ifdef ICECREAM_HAVE_SDL
TEST(RecordReplay, ARecordedRunReplaysToTheSameScreenshot) {
    E2E::TempDir dir("record");
    const auto script = dir.path / "script.jsonl", recording = dir.path / "run.jsonl";
    WriteText(script, kSoundOffScript);
    // Each run gets its own data folder; sharing one would let the second run start from the
    // settings the first had saved, with the sound already off.
    std::filesystem::create_directories(dir.path / "first");
    std::filesystem::create_directories(dir.path / "second");

    // This run replays the script and records at the same time, so the recording holds what the
    // game received from the script.
    auto r = RunGame(kFixed + " --replay " + script.string() + " --record " + recording.string() +
                     " --screenshot " + (dir.path / "first.png").string() + " --data-dir " +
                     (dir.path / "first").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string error;
    const auto recorded = Platform::InputRecording::Load(recording, error);
    ASSERT_TRUE(recorded) << error;
    EXPECT_EQ(recorded->width, 1136);
    EXPECT_EQ(recorded->height, 640);
    ASSERT_EQ(recorded->events.size(), 4u);
    // Index 2 is the third event, the press on the sound toggle, after the press and release on
    // the cog.
    EXPECT_EQ(recorded->events[2].frame, 100);
    EXPECT_EQ(recorded->events[2].action, Platform::PointerAction::Down);

    // The second run is fed the recording, not the script, so a loss in recording would show up
    // here.
    r = RunGame(kFixed + " --replay " + recording.string() + " --screenshot " +
                (dir.path / "second.png").string() + " --data-dir " + (dir.path / "second").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const std::string first = ReadFile(dir.path / "first.png"), second = ReadFile(dir.path / "second.png");
    ASSERT_FALSE(first.empty());
    // The files are compared inside EXPECT_TRUE so that a mismatch prints the message and not two
    // PNGs' worth of bytes.
    EXPECT_TRUE(first == second) << "the replay drew a different last frame";
    // The taps reached the game: both runs turned the sound off and saved it.
    for (const char* run : {"first", "second"})
        EXPECT_NE(ReadFile(dir.path / run / "settings.json").find("\"sfxOn\":false"), std::string::npos)
            << run;
}

// A game in a window runs on the real clock. Its recording keeps each frame's time step, so a headless
// replay at another frame time reaches the same moments of the game: here a run at 20 frames a second,
// replayed by a run that would otherwise step 1/60 s.
TEST(RecordReplay, ARecordingKeepsItsTimeStepsAndReplaysAtThem) {
    E2E::TempDir dir("steps");
    const auto script = dir.path / "script.jsonl", recording = dir.path / "run.jsonl";
    // The sound off script's taps, at the same moments of a run at 0.05 s a frame.
    WriteText(script, R"({"width":1136,"height":640}
{"frame":10,"pointer":0,"kind":"down","x":1052,"y":556}
{"frame":11,"pointer":0,"kind":"up","x":1052,"y":556}
{"frame":34,"pointer":0,"kind":"down","x":368,"y":378}
{"frame":35,"pointer":0,"kind":"up","x":368,"y":378}
)");
    for (const char* run : {"first", "second"}) std::filesystem::create_directories(dir.path / run);
    auto r = RunGame("--headless --dt 0.05 --seed 7 --frames 54 --replay " + script.string() + " --record " +
                     recording.string() + " --screenshot " + (dir.path / "first.png").string() +
                     " --data-dir " + (dir.path / "first").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(ReadFile(recording).find(R"({"frame":0,"dt":0.05)"), std::string::npos) << ReadFile(recording);

    r = RunGame("--headless --seed 7 --frames 54 --replay " + recording.string() + " --screenshot " +
                (dir.path / "second.png").string() + " --data-dir " + (dir.path / "second").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const char* run : {"first", "second"})
        EXPECT_NE(ReadFile(dir.path / run / "settings.json").find("\"sfxOn\":false"), std::string::npos)
            << run;
    EXPECT_TRUE(ReadFile(dir.path / "first.png") == ReadFile(dir.path / "second.png"))
        << "the replay drew a different last frame";
}

// The window records what reaches the game just as a headless run does (SDL's dummy driver gives a
// window with no display behind it).
TEST(RecordReplay, TheWindowRecordsWhatTheGameReceives) {
    E2E::TempDir dir("window");
    const auto script = dir.path / "script.jsonl", recording = dir.path / "run.jsonl";
    WriteText(script, R"({"width":640,"height":360,"dpi":160}
{"frame":5,"pointer":0,"kind":"down","x":10,"y":10}
{"frame":7,"pointer":3,"kind":"move","x":12.5,"y":11}
{"frame":7,"pointer":0,"kind":"up","x":10,"y":10}
)");
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // On the real clock: every frame's step is its own.
    const auto r = RunGame("--frames 20 --replay " + script.string() + " --record " + recording.string() +
                           " --data-dir " + dir.str());
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string error;
    const auto played = Platform::InputRecording::Load(script, error);
    const auto recorded = Platform::InputRecording::Load(recording, error);
    ASSERT_TRUE(played && recorded) << error;
    EXPECT_EQ(recorded->width, 640);
    EXPECT_EQ(recorded->dpi, 160);
    ASSERT_EQ(recorded->events.size(), played->events.size());
    for (std::size_t i = 0; i < played->events.size(); ++i)
        EXPECT_EQ(Platform::InputRecording::EventLine(recorded->events[i]),
                  Platform::InputRecording::EventLine(played->events[i]));
    ASSERT_FALSE(recorded->steps.empty());
    EXPECT_EQ(recorded->steps.front().frame, 0);

    // Replayed headless, the frames run at the window's steps: recorded again, they are the same.
    const auto again = dir.path / "again.jsonl";
    const auto replay = RunGame("--headless --replay " + recording.string() + " --record " + again.string() +
                                " --data-dir " + dir.str());
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    const auto replayed = Platform::InputRecording::Load(again, error);
    ASSERT_TRUE(replayed) << error;
    ASSERT_EQ(replayed->steps.size(), recorded->steps.size());
    for (std::size_t i = 0; i < recorded->steps.size(); ++i) {
        EXPECT_EQ(replayed->steps[i].frame, recorded->steps[i].frame) << i;
        EXPECT_EQ(replayed->steps[i].dt, recorded->steps[i].dt) << i;
    }
}

TEST(RecordReplay, StartingAtANamedSceneSkipsTheOnesBefore) {
    E2E::TempDir dir("scene");
    // Returns the picture's bytes. A missing file reads as an empty string, and two of those would
    // compare equal, so the exit code is checked here as well.
    auto shot = [&](const std::string& args, const char* name) {
        const auto file = dir.path / name;
        const auto r = RunGame("--headless --dt 0.0166667 --frames 5 " + args + " --screenshot " +
                               file.string() + " --data-dir " + dir.str());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return ReadFile(file);
    };
    const std::string plain = shot("", "plain.png");
    EXPECT_TRUE(plain == shot("--scene Intro", "intro.png")) << "the intro is the first scene anyway";
    EXPECT_FALSE(plain == shot("--scene Game", "game.png"));
}
#endif

TEST(RecordReplay, ABadReplayStopsTheRunBeforeAnythingIsSaved) {
    E2E::TempDir dir("bad");
    const auto script = dir.path / "script.jsonl";
    WriteText(script,
              std::string(kSoundOffScript) + R"({"frame":120,"pointer":0,"kind":"up","x":468})" + "\n");
    const auto data = dir.path / "data";
    const auto r =
        RunGame("--headless --frames 10 --replay " + script.string() + " --data-dir " + data.string());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("line 6: \"y\" is missing"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(data / "settings.json"));
    EXPECT_FALSE(std::filesystem::exists(data / "tikoRecipes.json"));
}

TEST(RecordReplay, AFolderOrAFarFrameIsRefusedLikeABadFile) {
    E2E::TempDir dir("folder");
    const auto data = dir.path / "data";
    auto r = RunGame("--headless --replay " + dir.str() + " --data-dir " + data.string());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("is a folder, not a recording"), std::string::npos) << r.output;

    // Without --frames a replay runs to its last frame: one this far would run for ever.
    const auto script = dir.path / "far.jsonl";
    WriteText(script,
              "{\"width\":1136,\"height\":640}\n{\"frame\":1099511627776,\"pointer\":0,\"kind\":"
              "\"down\",\"x\":1,\"y\":1}\n");
    r = RunGame("--headless --replay " + script.string() + " --data-dir " + data.string());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("line 2: \"frame\" must be between 0 and 2160000"), std::string::npos)
        << r.output;
    EXPECT_FALSE(std::filesystem::exists(data / "tikoRecipes.json"));
}

TEST(RecordReplay, AReplayPlaysOnlyAtTheSizeItWasRecordedAt) {
    E2E::TempDir dir("size");
    const auto script = dir.path / "script.jsonl";
    WriteText(script, kSoundOffScript);
    // Either option gives the game a screen other than the script's 1136x640. The run after the
    // loop uses the matching size and must succeed, which shows that the size alone caused the
    // refusals.
    for (const char* other : {"--size 1000x600", "--device tablet"}) {
        const auto r = RunGame(std::string("--headless --frames 1 ") + other + " --replay " +
                               script.string() + " --data-dir " + dir.str());
        EXPECT_EQ(r.exitCode, 2) << other;
        EXPECT_NE(r.output.find("recorded at 1136x640"), std::string::npos)
            << other << " printed: " << r.output;
    }
    const auto r = RunGame("--headless --frames 1 --size 1136x640 --replay " + script.string() +
                           " --data-dir " + dir.str());
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(RecordReplay, SeedingRepeatsEveryRandomDraw) {
    auto draws = [] {
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) out.push_back(Velto::MathExtensions::Random01());
        // Whole numbers up to 1000000 are held exactly by a float, so the cast does not blur the
        // comparison.
        out.push_back(static_cast<float>(Velto::MathExtensions::RandomBetween(0, 1000000)));
        out.push_back(Velto::FloatExt::Random(-5, 5));
        return out;
    };
    Velto::MathExtensions::Seed(42);
    const auto first = draws();
    // A thread that draws for the first time after the seed starts from it too.
    std::vector<float> onThread;
    // Joining at once means the thread has finished writing onThread before it is read, and before
    // the next Seed call. By now this thread has already used up its draws, so a match shows that
    // the new thread began at the seed and did not carry on from here.
    std::thread([&] { onThread = draws(); }).join();
    Velto::MathExtensions::Seed(42);
    EXPECT_EQ(draws(), first);
    EXPECT_EQ(onThread, first);
    // A different seed must change the draws; otherwise the equalities above would also hold for a
    // generator that ignores its seed.
    Velto::MathExtensions::Seed(43);
    EXPECT_NE(draws(), first);
}
