#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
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
TEST(Autoplay, PlaysAGameFromTheMenuToEatingWithAPictureOfEachStage) {
    E2E::TempDir data("data"), shots("shots");
    const auto r =
        RunGame(kRun + "--size 1136x640 --data-dir " + data.str() + " --screenshot-dir " + shots.str());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("played to the end"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;

    const auto names = Stages(shots.path);
    ASSERT_FALSE(names.empty()) << "the pictures are not numbered in order";
    EXPECT_EQ(names.front(), "menu");
    EXPECT_EQ(names.back(), "all-gone");
    for (const char* stage : {"menu", "book-open", "book-page-1", "help-1", "help-2", "book-closed", "cone",
                              "toppings", "eating", "eaten"})
        EXPECT_EQ(CountOf(names, stage), 1) << stage;
    const auto at = [&](const std::string& n) {
        return std::find(names.begin(), names.end(), n) - names.begin();
    };
    // The book is looked at from the menu, the ice cream built from the cone up, then eaten.
    EXPECT_LT(at("book-open"), at("book-page-1"));
    EXPECT_LT(at("book-closed"), at("cone"));
    EXPECT_LT(at("cone"), at("scoops-1"));
    EXPECT_LT(at("scoops-1"), at("toppings"));
    EXPECT_LT(at("toppings"), at("eating"));
    EXPECT_LT(at("eaten"), at("all-gone"));
    // A game that makes its ice cream first passes the bowl and the freezer on the way.
    if (CountOf(names, "game-start") == 1) {
        for (const char* stage : {"pour-1", "stirred", "mixed-1", "freezing", "verdict", "decorate"})
            EXPECT_EQ(CountOf(names, stage), 1) << stage;
        EXPECT_LT(at("book-closed"), at("game-start"));
        EXPECT_LT(at("mixed-1"), at("freezing"));
        EXPECT_LT(at("verdict"), at("decorate"));
        EXPECT_LT(at("decorate"), at("cone"));
    }
}

TEST(Autoplay, PlaysThreeGamesInBothModesAndKeepsTheRecipesItFound) {
    E2E::TempDir data("data"), shots("shots");
    // A small screen: the same game, drawn in a fraction of the time. The seed is one whose three
    // games find a recipe.
    const auto r =
        RunGame("--headless --autoplay --games 3 --seed 2 --dt 0.0166667 --size 640x360 --data-dir " +
                data.str() + " --screenshot-dir " + shots.str() + " --memory-report");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The shipped links name no server: the web service's library is never even loaded.
    const auto libraries = r.output.find("shared libraries mapped:");
    ASSERT_NE(libraries, std::string::npos) << r.output;
    const std::string mapped = r.output.substr(libraries, r.output.find('\n', libraries) - libraries);
    EXPECT_NE(mapped.find("libSDL2"), std::string::npos) << mapped;
    EXPECT_EQ(mapped.find("libcurl"), std::string::npos) << mapped;
    // With no sound output the sound library and its decoders are never opened; PNG files are read
    // through libpng, not the image library with its other formats.
    for (const char* unused : {"libSDL2_mixer", "libfluidsynth", "libSDL2_image", "libtiff", "libwebp"})
        EXPECT_EQ(mapped.find(unused), std::string::npos) << unused << " in " << mapped;
    const auto names = Stages(shots.path);
    ASSERT_FALSE(names.empty()) << "the pictures are not numbered in order";
    // Every game is eaten; some were made from the bowl up, some only decorated.
    EXPECT_EQ(CountOf(names, "eating"), 3);
    EXPECT_EQ(CountOf(names, "eaten"), 3);
    EXPECT_EQ(CountOf(names, "all-gone"), 3);
    EXPECT_EQ(CountOf(names, "cone"), 3);
    EXPECT_GE(CountOf(names, "game-start"), 1);
    EXPECT_LE(CountOf(names, "game-start"), 2);
    // A game left through restart plays on without the menu; one left through home comes back to it.
    EXPECT_GE(CountOf(names, "menu"), 2);
    EXPECT_LE(CountOf(names, "menu"), 2);
    EXPECT_EQ(CountOf(names, "book-open"), 1);

    // Each recipe named at the freezer is kept in the progress file.
    const auto progress =
        nlohmann::json::parse(E2E::ReadFile(data.path / "tikoRecipes.json"), nullptr, false);
    ASSERT_TRUE(progress.is_object());
    int unlocked = 0;
    for (const auto& recipe : progress.value("recipes", nlohmann::json::array()))
        unlocked += recipe.value("isUnlocked", false) ? 1 : 0;
    EXPECT_GE(unlocked, 1);
    EXPECT_EQ(unlocked, CountOf(names, "recipe"));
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
