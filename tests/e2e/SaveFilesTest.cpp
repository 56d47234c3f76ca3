/*
 * Runs the game for 30 headless frames on a private temporary data folder, then compares the
 * progress file it leaves there character for character.
 */
#include <gtest/gtest.h>

#include "e2e/RunGame.h"

using E2E::ReadFile;
using E2E::RunGame;
namespace fs = std::filesystem;

TEST(SaveFiles, AFirstRunWritesAnEmptyProgressFile) {
    E2E::TempDir dir("fresh");
    const auto r = RunGame("--headless --frames 30 --data-dir " + dir.str());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadFile(dir.path / "tikoRecipes.json"), R"({"ingreds":[],"recipes":[]})");
}

TEST(SaveFiles, ATornProgressFileIsKeptAsideAndTheGameStartsAfresh) {
    E2E::TempDir dir("torn");
    // Cut off inside a key, so it cannot parse as JSON.
    const std::string torn = R"({"ingreds":[],"recipes":[{"id":"mango","isN)";
    { std::ofstream(dir.path / "tikoRecipes.json") << torn; }
    const auto r = RunGame("--headless --frames 30 --data-dir " + dir.str());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The damaged text must survive unchanged beside the new, empty progress file.
    EXPECT_EQ(ReadFile(dir.path / "tikoRecipes.json.corrupt"), torn);
    EXPECT_EQ(ReadFile(dir.path / "tikoRecipes.json"), R"({"ingreds":[],"recipes":[]})");
}
