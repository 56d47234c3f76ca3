/*
 * Plays the kitchen scene once on autoplay through the game executable, then judges the run by its
 * output and by the pictures it leaves. Saved data and screenshots go to separate temporary
 * folders, so the screenshot folder holds nothing but pictures. That folder is read twice: once
 * for the names and their order, once for the dimensions in each file's header.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/RunGame.h"

using E2E::RunGame;

namespace {

/// The pictures in a folder, sorted, with their numbers and ".png" taken off ("07-grating.png" is
/// "grating"); empty when the numbers do not run 01, 02, 03...
std::vector<std::string> Pictures(const std::filesystem::path& dir) {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files.push_back(e.path().filename().string());
    // A directory iterator promises no order. Sorting as text matches the numeric order because
    // the numbers are padded to two digits: "02" comes before "10".
    std::sort(files.begin(), files.end());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& f = files[i];
        const std::size_t dash = f.find('-');
        // The length is tested before the suffix is cut, since size() - 4 would wrap around on a
        // shorter name. A gap or a repeated number breaks the match with i + 1 and empties the
        // whole result.
        if (dash == std::string::npos || f.size() < 5 || f.substr(f.size() - 4) != ".png" ||
            std::stoul(f.substr(0, dash)) != i + 1)
            return {};
        // For "07-grating.png" the dash is at 2 and the size is 14, so this takes 14 - 2 - 5 = 7
        // characters from position 3. The 5 covers the dash and ".png".
        names.push_back(f.substr(dash + 1, f.size() - dash - 5));
    }
    return names;
}

/// Width and height from a PNG's header; zeros when it is not one.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::filesystem::path& file) {
    const std::string bytes = E2E::ReadFile(file);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    const auto word = [&](std::size_t at) {
        std::uint32_t v = 0;
        // PNG stores its numbers with the high byte first: 00 00 02 80 becomes 640. Without the
        // unsigned cast, a byte above 0x7F could be sign-extended and spoil the higher bits.
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {word(16), word(20)};
}

}  // namespace

#ifdef ICECREAM_HAVE_SDL
TEST(KitchenAutoplay, PlaysEveryToolOfTheKitchenWithAPictureOfEachInUse) {
    E2E::TempDir data("data"), shots("shots");
    const auto r =
        RunGame("--headless --scene Kitchen --autoplay --seed 1 --dt 0.0166667 --size 640x360 --data-dir " +
                data.str() + " --screenshot-dir " + shots.str());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("played to the end"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;

    const auto names = Pictures(shots.path);
    // One picture a release of the knife: the carrot has five slices, the cucumber four.
    const std::vector<std::string> expected = {"chop-carrot-1",
                                               "chop-carrot-2",
                                               "chop-carrot-3",
                                               "chop-carrot-4",
                                               "chop-carrot-5",
                                               "chop-cucumber-1",
                                               "chop-cucumber-2",
                                               "chop-cucumber-3",
                                               "chop-cucumber-4",
                                               "chopped",
                                               "grating",
                                               "grated",
                                               "rolling",
                                               "peel",
                                               "stove-on",
                                               "fry-oil",
                                               "fry-sausage",
                                               "fry-mushroom",
                                               "fried"};
    EXPECT_EQ(names, expected);
    for (const auto& e : std::filesystem::directory_iterator(shots.path)) {
        const auto [w, h] = PngSize(e.path());
        EXPECT_EQ(w, 640u) << e.path().filename();
        EXPECT_EQ(h, 360u) << e.path().filename();
    }
}
#endif
