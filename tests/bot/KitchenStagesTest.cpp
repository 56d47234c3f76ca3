/*
 * Compares the stage names of planned scripts without running a scene: a kitchen run must use its
 * tools in order, and a run from another scene must equal the ordinary play-through.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bot/Stages.h"
#include "core/MathExtensions.h"

namespace {

std::vector<std::string> Names(const Bot::Script& script) {
    std::vector<std::string> names;
    for (const auto& s : script.stages) names.push_back(s.name);
    return names;
}

}  // namespace

TEST(KitchenStages, AKitchenRunPlaysTheKitchensToolsInOrderAndOtherScenesPlayTheGame) {
    const auto kitchen = Names(Bot::PlayThroughFrom("Kitchen", 3));
    ASSERT_FALSE(kitchen.empty());
    EXPECT_EQ(kitchen.front(), "board-carrot");
    // A name that is not there gives kitchen.size(), which is why the last check against the size
    // proves that "fry-mushroom" is planned.
    const auto at = [&](const std::string& n) {
        return std::find(kitchen.begin(), kitchen.end(), n) - kitchen.begin();
    };
    EXPECT_LT(at("chop-cucumber"), at("grating"));
    EXPECT_LT(at("grated"), at("rolling"));
    EXPECT_LT(at("rolled"), at("stove-on"));
    EXPECT_LT(at("fry-mushroom"), static_cast<long>(kitchen.size()));

    for (const char* scene : {"", "Menu", "Game"}) {
        // The same seed plans the same games.
        Velto::MathExtensions::Seed(7);
        const auto from = Names(Bot::PlayThroughFrom(scene, 2));
        // Seeded again because the first plan has already drawn from the generator.
        Velto::MathExtensions::Seed(7);
        EXPECT_EQ(from, Names(Bot::PlayThrough(2))) << scene;
    }
}
