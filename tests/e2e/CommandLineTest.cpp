/*
 * Runs the game as a separate process and judges it by its exit code, its printed output and the
 * files it leaves. Covered are a plain headless run, the refusal of bad options, and where saves
 * go when no --data-dir is given. The last of these redirects the data and temporary folders
 * through environment variables that the started game inherits.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/RunGame.h"

using E2E::RunGame;

TEST(CommandLine, HeadlessRunOfTenFramesExitsCleanly) {
    E2E::TempDir dir("frames");
    const auto r = RunGame("--headless --frames 10 --data-dir " + dir.str());
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(CommandLine, BadOptionsExitWithCodeTwoAndSayWhy) {
    struct Case {
        const char* args;
        const char* says;
    } cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--frames", "needs a value"},
        {"--frames ten", "--frames takes"},
        {"--dt -1", "--dt takes"},
        {"--unpaced", "--unpaced goes with a window"},
        {"--size 100", "--size takes"},
        {"--device watch", "--device takes"},
        {"--dpi 0", "--dpi takes a density from 50 to 2000"},
        {"--dpi 20000", "--dpi takes a density from 50 to 2000"},
        {"--scene Nowhere", "--scene takes one of the game's scenes (Intro"},
        {"--mode eat", "--mode takes make or decorate"},
        {"--seed -3", "--seed takes"},
        {"--replay", "needs a value"},
        {"--record out.jsonl --replay nothing-here.jsonl", "cannot read nothing-here.jsonl"},
    };
    for (const auto& c : cases) {
        // --headless precedes every case, which is what makes --unpaced alone a conflict.
        const auto r = RunGame(std::string("--headless ") + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        // Only a part of the message is matched, so "(Intro" holds however the list of scenes goes
        // on.
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << " printed: " << r.output;
    }
}

// The bot, the monkey and a replay play by themselves: without --data-dir they get a fresh folder of
// their own, gone when the run ends, and the child's own saves are never touched.
TEST(CommandLine, RunsThatPlayByThemselvesNeverTouchTheChildsSaves) {
    E2E::TempDir home("home"), temporary("tmp");
    const auto script = temporary.path / "script.jsonl";
    // The unnamed stream closes at the end of the statement, so the script is complete on disk
    // before a run reads it. Its first line gives the screen size, the second a press at frame 3.
    std::ofstream(script) << "{\"width\":1136,\"height\":640}\n{\"frame\":3,\"pointer\":0,\"kind\":\"down\","
                             "\"x\":10,\"y\":10}\n";
    ::setenv("XDG_DATA_HOME", home.str().c_str(), 1);
    ::setenv("TMPDIR", temporary.str().c_str(), 1);
    const std::vector<std::string> runs = {"--autoplay --frames 30", "--monkey 20 --frames 30",
                                           "--replay " + script.string()};
    for (const std::string& args : runs) {
        const auto r = RunGame("--headless --seed 1 " + args);
        EXPECT_EQ(r.exitCode, 0) << args << ": " << r.output;
        EXPECT_FALSE(std::filesystem::exists(home.path / "icecream")) << args;
        // The script is the one file the test put here, so any other entry is a folder that a run
        // failed to remove.
        for (const auto& entry : std::filesystem::directory_iterator(temporary.path))
            EXPECT_EQ(entry.path().filename(), "script.jsonl") << args << " left its folder behind";
    }
    // A run the child plays uses the child's folder.
    const auto r = RunGame("--headless --frames 3");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("TMPDIR");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The counterpart to the checks above: under the same variables an ordinary run does write
    // here, so the folder's absence earlier means something.
    EXPECT_TRUE(std::filesystem::exists(home.path / "icecream" / "tikoRecipes.json"));
}
