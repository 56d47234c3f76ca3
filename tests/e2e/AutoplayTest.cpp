#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e/RunGame.h"

using E2E::RunGame;

namespace {

/// The pictures in a folder by name, in their numbered order, with the numbers taken off
/// ("03-book-page-1.png" is "book-page-1"); empty when the numbers do not run 01, 02, 03...
std::vector<std::string> Stages(const std::filesystem::path& dir) {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& f = files[i];
        const std::size_t dash = f.find('-');
        if (dash == std::string::npos || f.size() < 5 || f.substr(f.size() - 4) != ".png" ||
            std::stoul(f.substr(0, dash)) != i + 1)
            return {};
        names.push_back(f.substr(dash + 1, f.size() - dash - 5));
    }
    return names;
}

int CountOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

const std::string kRun = "--headless --autoplay --seed 1 --dt 0.0166667 ";

}  // namespace

#ifdef ICECREAM_HAVE_SDL
TEST(Autoplay, PlaysAGameToDecoratingWithAPictureOfEachStage) {
    E2E::TempDir data("data"), shots("shots");
    const auto r =
        RunGame(kRun + "--size 1136x640 --data-dir " + data.str() + " --screenshot-dir " + shots.str());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("played to the end"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;

    const auto names = Stages(shots.path);
    ASSERT_FALSE(names.empty()) << "the pictures are not numbered in order";
    for (const char* stage :
         {"game-start", "book-open", "book-page-1", "help-1", "help-2", "book-closed", "pour-1", "pour-2",
          "pour-3", "pour-4", "stirred", "flavour-1", "mixed-1", "freezing", "verdict", "decorate"})
        EXPECT_EQ(CountOf(names, stage), 1) << stage;
    EXPECT_EQ(names.front(), "game-start");
    EXPECT_EQ(names.back(), "decorate");
    // Only a recipe has a name and OK to show; the seed decides the flavours.
    EXPECT_LE(CountOf(names, "recipe"), 1);
    // The book is opened, then paged through, before the bowl is filled.
    const auto at = [&](const std::string& n) {
        return std::find(names.begin(), names.end(), n) - names.begin();
    };
    EXPECT_LT(at("book-open"), at("book-page-1"));
    EXPECT_LT(at("book-closed"), at("pour-1"));
    EXPECT_LT(at("mixed-1"), at("freezing"));
    EXPECT_LT(at("freezing"), at("verdict"));
    EXPECT_LT(at("verdict"), at("decorate"));
}

TEST(Autoplay, PlaysGamesInARowRestartingFromHomeWithOneFlavourAndWithTwo) {
    E2E::TempDir data("data"), shots("shots");
    // A small screen: the same game, drawn in a fraction of the time.
    const auto r = RunGame(kRun + "--games 2 --size 640x360 --data-dir " + data.str() + " --screenshot-dir " +
                           shots.str());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto names = Stages(shots.path);
    EXPECT_EQ(CountOf(names, "game-start"), 2);
    EXPECT_EQ(CountOf(names, "freezing"), 2);
    EXPECT_EQ(CountOf(names, "verdict"), 2);
    // The first game goes home from the verdict; the last plays on to decorating.
    EXPECT_EQ(CountOf(names, "decorate"), 1);
    EXPECT_EQ(names.back(), "decorate");
    // One game answers yes to a second flavour, the other no.
    EXPECT_EQ(CountOf(names, "mixed-1"), 2);
    EXPECT_EQ(CountOf(names, "mixed-2"), 1);
}
#endif

TEST(Autoplay, OptionsThatDoNotGoTogetherAreRefused) {
    struct Case {
        const char* args;
        const char* says;
    } cases[] = {
        {"--autoplay --games 0", "--games takes"},
        {"--games 2", "--games goes with --autoplay"},
        {"--screenshot-dir shots", "--screenshot-dir goes with --autoplay"},
        {"--autoplay --replay run.jsonl", "--autoplay and --replay"},
    };
    for (const auto& c : cases) {
        const auto r = RunGame(std::string("--headless ") + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << " printed: " << r.output;
    }
}
