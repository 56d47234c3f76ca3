/*
 * Checks how catalogue text becomes the ingredient and recipe lists of a recipe system, with the
 * game's real data and with broken input. The real catalogue is found through an environment
 * variable, loaded, compared with its raw JSON and then played through from start to finish. The
 * handwritten texts separate two outcomes: a bad entry is skipped while loading succeeds, whereas
 * an unusable document is refused and changes nothing.
 */
#include "food/recipes/TikoRecipeCatalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/JsonDataSerializer.h"
#include "food/recipes/TikoFoodRecipeSystem.h"
#include "platform/base/Log.h"
#include "platform/io/Storage.h"

namespace fs = std::filesystem;
using namespace Tiko::Food;

namespace {

// Gives an empty string when the variable is unset or the file cannot be opened, so callers have
// to treat empty text as a failure.
std::string GameCatalogueText() {
    const char* assets = std::getenv("ICECREAM_ASSETS");
    if (!assets) return {};
    std::ifstream in(fs::path(assets) / "data" / "catalogue.json", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Platform::Log::SetEcho(false);
        std::random_device random;
        // The test name and a random number keep runs that happen side by side from sharing a
        // progress file.
        dir = fs::temp_directory_path() /
              ("catalogue-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(random()));
        fs::create_directories(dir);
        Platform::SetPersistentDataPath(dir);
    }
    void TearDown() override {
        // The error code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
        Platform::Log::SetEcho(true);
    }
    fs::path dir;
};

TEST_F(CatalogueTest, GameCatalogueLoadsWholeAndFitsTheGame) {
    const std::string text = GameCatalogueText();
    ASSERT_FALSE(text.empty()) << "assets/data/catalogue.json not found (ICECREAM_ASSETS is set by ctest)";
    // Loading succeeds even when it skips entries, so the raw JSON is parsed separately and its
    // list sizes show whether something was dropped.
    const auto raw = Velto::Serialization::JsonDataSerializer::Parse(text);
    ASSERT_TRUE(raw.has_value());

    TikoFoodRecipeSystem system;
    ASSERT_TRUE(LoadCatalogue(system, text));
    EXPECT_EQ(system.ingreds.size(), (*raw)["ingreds"].size()) << "an ingredient entry was skipped";
    EXPECT_EQ(system.combos.size(), (*raw)["combos"].size()) << "a recipe entry was skipped";
    EXPECT_GE(system.ingreds.size(), 12u);
    EXPECT_GE(system.combos.size(), 30u);

    int earned = 0;
    for (const auto& ingred : system.ingreds) {
        if (ingred.unlockedRecipeCount > 0) ++earned;
        // The number of discoveries cannot exceed the number of recipes, so a higher threshold
        // would be out of reach.
        EXPECT_LE(ingred.unlockedRecipeCount, static_cast<int>(system.combos.size()))
            << ingred.id << " can never be earned";
    }
    EXPECT_GE(earned, 3) << "some ingredients should be earned along the way";

    bool hasDefault = false;
    for (const auto& recipe : system.combos) {
        EXPECT_TRUE(recipe.ingredIds.size() == 1 || recipe.ingredIds.size() == 2) << recipe.id;
        // Pages that are not full are filled up with the default recipe, so its id has to exist in
        // the catalogue.
        hasDefault = hasDefault || recipe.id == system.defaultRecipeId;
    }
    EXPECT_TRUE(hasDefault) << "the ice box fills its pages with \"" << system.defaultRecipeId << "\"";
}

// Makes the recipes once each in catalogue order. If an earlier recipe had the same ingredients it
// would be returned instead, and the id check would fail.
TEST_F(CatalogueTest, EveryGameRecipeCanBeMadeAndEveryIngredientEarned) {
    TikoFoodRecipeSystem system;
    ASSERT_TRUE(LoadCatalogue(system, GameCatalogueText()));
    system.InitSystem();
    for (const auto& recipe : system.combos) {
        const auto status = system.TryUnlockRecipe(recipe.ingredIds);
        ASSERT_TRUE(status.has_value()) << recipe.id;
        EXPECT_EQ(status->Recipe.id, recipe.id) << "shadowed by an earlier recipe";
        EXPECT_TRUE(status->IsNew);
    }
    EXPECT_EQ(system.ProgressUnlockedRecipes(),
              std::to_string(system.combos.size()) + "/" + std::to_string(system.combos.size()));
    EXPECT_EQ(system.GetNextIngredToUnlock(), nullptr);
    // Checked in addition to the null above, because a match earns one ingredient at most. If two
    // had a threshold equal to the number of recipes, the last match would earn just one, and the
    // other would be reached but still missing.
    EXPECT_EQ(system.UnlockedIngreds().size(), system.ingreds.size());
}

TEST_F(CatalogueTest, BadEntriesAreSkippedAndTheRestIsKept) {
    const std::string text = R"({
        "ingreds": [
            {"id":"mango","name":"Mango","unlockedRecipeCount":0},
            {"id":"kiwi","name":"Kiwi","unlockedRecipeCount":2},
            "banana",
            {"id":"Lemon","name":"Lemon"},
            {"id":"","name":"Nothing"},
            {"id":"mint","name":""},
            {"id":"lime","name":"Lime","unlockedRecipeCount":-1},
            {"id":"plum","name":"Plum","unlockedRecipeCount":"two"},
            {"id":"mango","name":"Mango again"}
        ],
        "combos": [
            {"id":"mango","name":"Mango Sunshine","ingredIds":["mango"]},
            {"id":"kiwi_mango","name":"Green Sun","ingredIds":["kiwi","mango"]},
            {"id":"nothing","name":"Nothing","ingredIds":[]},
            {"id":"twice","name":"Twice","ingredIds":["mango","mango"]},
            {"id":"lemon","name":"Lemon","ingredIds":["lemon"]},
            {"id":"mango_kiwi","name":"Same Again","ingredIds":["mango","kiwi"]},
            {"id":"mango","name":"Taken","ingredIds":["kiwi"]},
            {"id":"odd","name":"Odd","ingredIds":"kiwi"},
            {"id":"kiwi","name":"Kiwi","ingredIds":["kiwi"],"futureMember":true},
            42
        ]
    })";
    TikoFoodRecipeSystem system;
    ASSERT_TRUE(LoadCatalogue(system, text));
    std::vector<std::string> ingredIds;
    for (const auto& i : system.ingreds) ingredIds.push_back(i.id);
    std::vector<std::string> recipeIds;
    for (const auto& r : system.combos) recipeIds.push_back(r.id);
    // Among those dropped are the bare string, lime with its negative threshold and plum with a
    // threshold in words. The second mango does not replace the first.
    EXPECT_EQ(ingredIds, (std::vector<std::string>{"mango", "kiwi"}));
    // mango_kiwi repeats the pair of kiwi_mango in another order, and "lemon" needs an ingredient
    // that was not kept. The second "mango" recipe is dropped for its id and does not reserve its
    // flavour, so the later kiwi recipe with the same ingredient is accepted, unknown member
    // included.
    EXPECT_EQ(recipeIds, (std::vector<std::string>{"mango", "kiwi_mango", "kiwi"}));
    EXPECT_EQ(system.ingreds[1].unlockedRecipeCount, 2);
}

TEST_F(CatalogueTest, UnusableTextIsRefusedAndLeavesTheCatalogueAsItWas) {
    TikoFoodRecipeSystem system;
    // The lists start with one entry each, so a loader that cleared them before checking the text
    // would be caught.
    system.ingreds = {{"mango", "Mango", 0}};
    system.combos = {{"mango", "Mango Sunshine", {"mango"}}};
    const std::vector<std::string> cases = {
        "",
        "{\"ingreds\":[],\"combos\":[",
        "[]",
        R"({"ingreds":[]})",
        R"({"ingreds":{},"combos":[]})",
        "{\"ingreds\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"combos\":[]}",
    };
    for (const std::string& text : cases) {
        // Shortened because the deeply nested case is over 200,000 characters long.
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_FALSE(LoadCatalogue(system, text));
        ASSERT_EQ(system.ingreds.size(), 1u);
        ASSERT_EQ(system.combos.size(), 1u);
    }
}

}  // namespace
