/*
 * Runs the game from its command line and checks the exit code and the printed text: 0 for a short
 * headless run, 2 for options it refuses.
 */
#include <gtest/gtest.h>

#include "e2e/RunGame.h"

using E2E::RunGame;

TEST(CommandLine, HeadlessRunOfTenFramesExitsCleanly) {
    E2E::TempDir dir("frames");
    const auto r = RunGame("--headless --frames 10 --data-dir " + dir.str());
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(CommandLine, BadOptionsExitWithCodeTwoAndSayWhy) {
    // The expected text is looked for anywhere in the output, so a case pins only the part of the
    // message that names the problem.
    struct Case {
        const char* args;
        const char* says;
    } cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--frames", "needs a value"},
        {"--frames ten", "--frames takes"},
        {"--dt -1", "--dt takes"},
        {"--size 100", "--size takes"},
        {"--device watch", "--device takes"},
        {"--scene Nowhere", "--scene takes one of the game's scenes (Intro"},
        {"--mode eat", "--mode takes make or decorate"},
        {"--seed -3", "--seed takes"},
        {"--replay", "needs a value"},
        {"--record out.jsonl --replay nothing-here.jsonl", "cannot read nothing-here.jsonl"},
    };
    // Expectations here don't stop the loop, so one failing case still lets the rest run.
    for (const auto& c : cases) {
        const auto r = RunGame(std::string("--headless ") + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << " printed: " << r.output;
    }
}
