/*
 * Drives the recipe system through discoveries, restarts and failing disks, checking both its
 * answers and the exact bytes of its progress file. The fixture points persistent storage at a
 * scratch folder, fills a small catalogue and initialises the system; starting again replays a
 * restart, where the file alone carries the state over. Tests plant a file before the start,
 * delete it to detect a later save, or keep a full disk alive to make saves fail. Retries are
 * driven by hand with fixed time steps, while pause and shutdown go through a running app.
 */
#include "food/recipes/TikoFoodRecipeSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/io/Storage.h"
#include "support/FullDisk.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using namespace Tiko::Food;

namespace {

// Compared byte for byte, so the order of the two lists and the absence of spaces are part of what
// the tests pin down.
const char* const kEmptyProgress = R"({"ingreds":[],"recipes":[]})";

// A missing file reads as an empty string, so a match with non-empty text also proves that the
// file exists. Binary mode keeps line endings and odd bytes as they are on disk.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the text is in the file before the
// next line starts a system on it.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Keeps the order of the records, so comparing the result checks order as well as content.
std::vector<std::string> IdsOf(const std::vector<TikoProgressRecipeModel>& records) {
    std::vector<std::string> ids;
    for (const auto& r : records) ids.push_back(r.id);
    return ids;
}

class RecipeSystemTest : public ::testing::Test {
  protected:
    // The storage path has to be set before a system is initialised, since the progress file is
    // placed under it. Clearing the errors lets tests that count or read log lines see just their
    // own.
    void SetUp() override {
        Platform::Log::SetEcho(false);
        Platform::Log::ClearErrors();
        dir = scratch.Path();
        Platform::SetPersistentDataPath(dir);
        file = dir / "tikoRecipes.json";
    }
    void TearDown() override { Platform::Log::SetEcho(true); }

    /// vanilla, mango and banana are there from the start; cherry and kiwi are earned at the first
    /// discovery, lime at the third.
    static void Configure(TikoFoodRecipeSystem& system) {
        system.ingreds = {{"vanilla", "Vanilla", 0}, {"mango", "Mango", 0}, {"banana", "Banana", 0},
                          {"cherry", "Cherry", 1},   {"kiwi", "Kiwi", 1},   {"lime", "Lime", 3}};
        // Four recipes give the "/4" in the progress texts. Kiwi and lime appear in none of them,
        // so they can be earned but not used in a match here.
        system.combos = {{"vanilla", "Vanilla Cloud", {"vanilla"}},
                         {"mango", "Mango Sunshine", {"mango"}},
                         {"mango_banana", "Jungle Jam", {"mango", "banana"}},
                         {"cherry", "Cherry Pop", {"cherry"}}};
    }

    // emplace destroys the previous system before building the new one, so a second call acts as a
    // restart with nothing kept in memory. A reference returned by an earlier call must not be
    // used afterwards.
    TikoFoodRecipeSystem& Start() {
        system.emplace();
        Configure(*system);
        system->InitSystem();
        return *system;
    }

    // Members are destroyed in reverse order, so the system goes before the scratch folder and can
    // still reach its file while it shuts down.
    TestSupport::ScratchFolder scratch;
    fs::path dir;
    fs::path file;
    std::optional<TikoFoodRecipeSystem> system;
};

// Initialising is enough to create the file. With no discoveries there are no pages at all, rather
// than one page made of filler.
TEST_F(RecipeSystemTest, FirstStartWritesAnEmptyProgressFile) {
    auto& recipes = Start();
    EXPECT_EQ(recipes.ProgressPath(), file.string());
    EXPECT_EQ(ReadText(file), kEmptyProgress);
    EXPECT_EQ(recipes.ProgressUnlockedRecipes(), "0/4");
    EXPECT_TRUE(recipes.NewRecipes().empty());
    EXPECT_TRUE(recipes.GetGroupModels(5).empty());
    EXPECT_EQ(recipes.CountUnlockedRecipes(), 0);
}

TEST_F(RecipeSystemTest, ProgressFileHoldsDiscoveriesAndEarnedIngredientsAndSurvivesARestart) {
    auto& recipes = Start();
    // The flavours are chosen in the opposite order to the catalogue. One discovery reaches the
    // threshold of both cherry and kiwi, yet a match hands out a single ingredient, so just cherry
    // is recorded.
    const auto status = recipes.TryUnlockRecipe({"banana", "mango"});
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->Recipe.id, "mango_banana");
    EXPECT_EQ(status->Name(), "Jungle Jam");
    EXPECT_TRUE(status->IsNew);
    ASSERT_TRUE(status->HasNewUnlockedIngred());
    EXPECT_EQ(status->NewUnlockedIngred->id, "cherry");
    EXPECT_EQ(ReadText(file), R"({"ingreds":[{"id":"cherry","isNew":true}],)"
                              R"("recipes":[{"id":"mango_banana","isUnlocked":true,"isNew":true}]})");

    // The second match brings kiwi in, then the two calls clear one recipe flag and one ingredient
    // flag. Both changes are in the file at once, and records stay in the order they were gained.
    recipes.TryUnlockRecipe({"vanilla"});
    recipes.UnNewRecipes({"mango_banana"});
    recipes.UnNewIngreds({"cherry"});
    EXPECT_EQ(ReadText(file), R"({"ingreds":[{"id":"cherry","isNew":false},{"id":"kiwi","isNew":true}],)"
                              R"("recipes":[{"id":"mango_banana","isUnlocked":true,"isNew":false},)"
                              R"({"id":"vanilla","isUnlocked":true,"isNew":true}]})");

    // From here `recipes` refers to a destroyed system; what follows comes from the file alone.
    auto& restarted = Start();
    EXPECT_EQ(restarted.ProgressUnlockedRecipes(), "2/4");
    EXPECT_EQ(IdsOf(restarted.NewRecipes()), std::vector<std::string>{"vanilla"});
    EXPECT_EQ(restarted.UnlockedIngreds().size(), 5u);  // the three from the start, cherry and kiwi
    EXPECT_FALSE(fs::exists(dir / "tikoRecipes.json.corrupt"));
}

// Ingredients are compared with their multiplicity. Choosing mango twice has the same length as
// the mango and banana pair, and both choices occur in it, so a test of size and membership alone
// would wrongly accept it.
TEST(TikoRecipeModel, MatchesTheSameIngredientsInAnyOrderAndNothingElse) {
    const TikoRecipeModel pair{"mango_banana", "Jungle Jam", {"mango", "banana"}};
    struct Case {
        std::vector<std::string> chosen;
        bool matches;
    };
    const std::vector<Case> cases = {
        {{"mango", "banana"}, true},
        {{"banana", "mango"}, true},
        {{"mango"}, false},
        {{"mango", "banana", "vanilla"}, false},
        {{}, false},
        {{"Mango", "banana"}, false},  // the match compares ids exactly
        {{"mango ", "banana"}, false},
        {{"mango", "mango"}, false},  // choosing one flavour twice is not the pair
        {{"mango", "kiwi"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.chosen));
        EXPECT_EQ(pair.SameIngreds(c.chosen), c.matches);
    }
    // The reverse case: a recipe that needs mango twice accepts exactly that, and one mango with a
    // banana is not enough.
    const TikoRecipeModel twice{"double_mango", "Double Mango", {"mango", "mango"}};
    EXPECT_TRUE(twice.SameIngreds({"mango", "mango"}));
    EXPECT_FALSE(twice.SameIngreds({"mango", "banana"}));
}

TEST_F(RecipeSystemTest, NoMatchReturnsNoneAndLeavesTheFileAlone) {
    auto& recipes = Start();
    // With the file gone, a save of any kind would create it again, so its absence at the end
    // proves that failed matches write nothing.
    fs::remove(file);
    EXPECT_FALSE(recipes.TryUnlockRecipe({"banana"}).has_value());
    EXPECT_FALSE(recipes.TryUnlockRecipe({"mango", "banana", "vanilla"}).has_value());
    EXPECT_FALSE(recipes.TryUnlockRecipe({}).has_value());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(recipes.CountUnlockedRecipes(), 0);
}

TEST_F(RecipeSystemTest, FirstRecipeInCatalogueOrderWins) {
    auto& recipes = Start();
    // Index 2 is where mango_banana stood, so the new recipe with the same two flavours lands just
    // ahead of it and is found first.
    recipes.combos.insert(recipes.combos.begin() + 2, {"banana_mango", "Monkey Mango", {"banana", "mango"}});
    EXPECT_EQ(recipes.TryUnlockRecipe({"mango", "banana"})->Recipe.id, "banana_mango");
}

TEST_F(RecipeSystemTest, MakingARecipeAgainIsNotNewKeepsItsFlagAndStillSaves) {
    auto& recipes = Start();
    ASSERT_TRUE(recipes.TryUnlockRecipe({"mango"})->IsNew);
    // Deleting the file makes the save after the repeated match visible, although that match adds
    // no discovery.
    fs::remove(file);
    const auto again = recipes.TryUnlockRecipe({"mango"});
    ASSERT_TRUE(again.has_value());
    EXPECT_FALSE(again->IsNew);
    EXPECT_EQ(IdsOf(recipes.NewRecipes()), std::vector<std::string>{"mango"}) << "still unseen in the book";
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(recipes.CountUnlockedRecipes(), 1);
}

// Two limits are at work: an ingredient needs its threshold reached, and one match earns at most
// one. "Next" means the first ingredient whose threshold is still above the count of discoveries,
// so one that is reached but not yet handed out is passed over.
TEST_F(RecipeSystemTest, IngredientsWithTheSameThresholdAreEarnedOneMatchAtATime) {
    auto& recipes = Start();
    ASSERT_EQ(recipes.GetNextIngredToUnlock()->id, "cherry");

    const auto first = recipes.TryUnlockRecipe({"mango"});
    EXPECT_EQ(first->NewUnlockedIngred->id, "cherry");
    ASSERT_NE(recipes.GetNextIngredToUnlock(), nullptr);
    EXPECT_EQ(recipes.GetNextIngredToUnlock()->id, "lime")
        << "kiwi's threshold is reached, so it is not 'next'";

    // The count stays at 1, because mango is already known, but kiwi's threshold of 1 is met and
    // it has not been earned yet.
    const auto second = recipes.TryUnlockRecipe({"mango"});  // a known recipe still catches kiwi up
    EXPECT_FALSE(second->IsNew);
    EXPECT_EQ(second->NewUnlockedIngred->id, "kiwi");

    // Still one discovery, and both ingredients with threshold 1 are taken. Vanilla then makes
    // two, which earns nothing, and the mango and banana pair makes three, which reaches lime.
    // With no higher threshold left, the next ingredient is null.
    EXPECT_FALSE(recipes.TryUnlockRecipe({"mango"})->HasNewUnlockedIngred());
    recipes.TryUnlockRecipe({"vanilla"});
    const auto third = recipes.TryUnlockRecipe({"mango", "banana"});
    EXPECT_EQ(third->NewUnlockedIngred->id, "lime");
    EXPECT_EQ(recipes.GetNextIngredToUnlock(), nullptr);
}

TEST_F(RecipeSystemTest, IngredientsThereFromTheStartAreNeverRecorded) {
    auto& recipes = Start();
    TikoRecipeProgressModel progress;
    const TikoRecipeIngredModel vanilla{"vanilla", "Vanilla", 0};
    // An empty progress has 0 discoveries, which would satisfy a threshold of 0 in a plain
    // comparison. Such ingredients are excluded explicitly, or they would use up the single reward
    // of a match.
    EXPECT_FALSE(progress.CanUnlock(vanilla));
    // The four matches earn cherry, kiwi, lime and then nothing, so both the reward and the next
    // ingredient are checked for presence before use.
    for (const auto& chosen :
         {std::vector<std::string>{"mango"}, {"vanilla"}, {"mango", "banana"}, {"cherry"}}) {
        const auto status = recipes.TryUnlockRecipe(chosen);
        if (status->HasNewUnlockedIngred()) {
            EXPECT_NE(status->NewUnlockedIngred->unlockedRecipeCount, 0);
        }
        if (const auto* next = recipes.GetNextIngredToUnlock()) {
            EXPECT_NE(next->unlockedRecipeCount, 0);
        }
    }
    // Recipe records have "isUnlocked" between the id and "isNew", so this sequence can match only
    // an ingredient record. That matters because vanilla and mango are also recipe ids in the same
    // file.
    EXPECT_EQ(ReadText(file).find("\"vanilla\",\"isNew\""), std::string::npos);
    EXPECT_EQ(ReadText(file).find("\"mango\",\"isNew\""), std::string::npos);
    // Vanilla is there from the start and lime was earned above; an id absent from the catalogue
    // also counts as unlocked.
    for (const std::string id : {"vanilla", "lime", "anything"}) EXPECT_TRUE(recipes.IsIngredUnlocked(id));
}

TEST_F(RecipeSystemTest, BookListsNewThenDiscoveredThenUndiscoveredInReverse) {
    system.emplace();
    auto& recipes = *system;
    recipes.ingreds = {{"a", "Apple", 0}, {"b", "Berry", 0}};
    recipes.combos = {{"A", "Recipe A", {"a"}},
                      {"B", "Recipe B", {"b"}},
                      {"C", "Recipe C", {"a", "b"}},
                      {"D", "Recipe D", {"b", "unknown"}}};
    recipes.InitSystem();
    // Records D by id, with no matching of flavours. Clearing its flag leaves D discovered but
    // seen, while B is found last and stays new.
    recipes.SaveNewRecipe("D");
    recipes.UnNewRecipes({"D"});
    recipes.TryUnlockRecipe({"b"});

    const auto book = recipes.GetAllProgressRecipes();
    ASSERT_EQ(book.size(), 4u);
    std::vector<std::string> order;
    for (const auto& entry : book) order.push_back(entry.Id());
    // B is new, D is discovered and seen, and A and C remain. Those last two come in reverse
    // catalogue order, hence C before A.
    EXPECT_EQ(order, (std::vector<std::string>{"B", "D", "C", "A"}));

    EXPECT_TRUE(book[0].IsNew());
    EXPECT_TRUE(book[0].IsUnlocked());
    EXPECT_FALSE(book[1].IsNew());
    EXPECT_TRUE(book[1].IsUnlocked());
    EXPECT_FALSE(book[2].IsUnlocked());
    EXPECT_FALSE(book[2].IsNew());
    EXPECT_EQ(book[2].RecipeName, "Recipe C");
    ASSERT_EQ(book[2].Ingreds.size(), 2u);
    EXPECT_EQ(book[2].Ingreds[0].name, "Apple");
    EXPECT_EQ(book[2].Ingreds[1].name, "Berry");
    ASSERT_EQ(book[1].Ingreds.size(), 2u);
    EXPECT_EQ(book[1].Ingreds[1].id, "") << "an ingredient missing from the catalogue gives an empty entry";
    EXPECT_EQ(recipes.CountUnlockedRecipes(), 2) << "the book's stand-ins are not added to the progress";
}

TEST_F(RecipeSystemTest, SevenDiscoveriesMakeTwoPagesOfFiveLatestFirst) {
    system.emplace();
    auto& recipes = *system;
    // Each recipe has one flavour of its own, so seven single choices make seven different
    // discoveries in a known order.
    for (int i = 1; i <= 7; ++i) {
        const std::string id = "r" + std::to_string(i);
        recipes.ingreds.push_back({id, id, 0});
        recipes.combos.push_back({id, id, {id}});
    }
    recipes.InitSystem();
    for (int i = 1; i <= 7; ++i) recipes.TryUnlockRecipe({"r" + std::to_string(i)});

    const auto pages = recipes.GetGroupModels(5);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(IdsOf(pages[0]), (std::vector<std::string>{"r7", "r6", "r5", "r4", "r3"}));
    // Seven records in pages of five leave two on the second page, and three filler entries
    // complete it. The filler uses the default recipe id with both flags false, even though this
    // catalogue has no vanilla.
    EXPECT_EQ(IdsOf(pages[1]), (std::vector<std::string>{"r2", "r1", "vanilla", "vanilla", "vanilla"}));
    EXPECT_EQ(pages[0][0], TikoProgressRecipeModel("r7", true, true));
    for (int j = 2; j < 5; ++j) EXPECT_EQ(pages[1][j], TikoProgressRecipeModel("vanilla", false, false));

    // A page size equal to the number of discoveries gives one full page and no extra page of
    // filler. Sizes of zero or below give no pages.
    EXPECT_EQ(recipes.GetGroupModels(7).size(), 1u);
    EXPECT_EQ(recipes.GetGroupModels(1).size(), 7u);
    EXPECT_TRUE(recipes.GetGroupModels(0).empty());
    EXPECT_TRUE(recipes.GetGroupModels(-5).empty());
}

TEST_F(RecipeSystemTest, UnNewWithNoIdsDoesNotSaveAndWithUnknownIdsSavesUnchanged) {
    auto& recipes = Start();
    recipes.TryUnlockRecipe({"mango"});
    const std::string before = ReadText(file);
    fs::remove(file);

    recipes.UnNewRecipes({});
    recipes.UnNewIngreds({});
    EXPECT_FALSE(fs::exists(file));

    // A list that is not empty leads to a save even when no id matches. "Mango" matches nothing
    // here, so the new flag of "mango" survives and the text is the same as before.
    recipes.UnNewRecipes({"nothing", "Mango"});  // exact ids only
    EXPECT_EQ(ReadText(file), before);
    fs::remove(file);
    recipes.UnNewIngreds({"nothing"});
    EXPECT_EQ(ReadText(file), before);
}

// Ids read from the progress file are matched without regard to case or surrounding spaces, unlike
// the chosen flavours, which must match exactly.
TEST_F(RecipeSystemTest, SavedIdsDifferingInCaseOrSpacesAreTheSameRecipe) {
    WriteText(file, R"({"ingreds":[{"id":" CHERRY","isNew":true}],)"
                    R"("recipes":[{"id":" Mango ","isUnlocked":true,"isNew":false},)"
                    R"({"id":"retired","isUnlocked":true,"isNew":true}]})");
    auto& recipes = Start();

    // " Mango " already stands for this recipe, so nothing new is found. The count is 2 because
    // "retired" is included, and with " CHERRY" taken the single reward goes to kiwi; lime still
    // needs 3.
    const auto status = recipes.TryUnlockRecipe({"mango"});
    EXPECT_FALSE(status->IsNew);
    EXPECT_EQ(status->NewUnlockedIngred->id, "kiwi") << "cherry counts as earned already";
    EXPECT_EQ(recipes.CountUnlockedRecipes(), 2);

    // A recipe no longer in the catalogue stays counted and paged, but is not in the book.
    EXPECT_EQ(IdsOf(recipes.NewRecipes()), std::vector<std::string>{"retired"});
    EXPECT_EQ(IdsOf(recipes.GetGroupModels(5)[0])[0], "retired");
    const auto book = recipes.GetAllProgressRecipes();
    // The book has one entry per catalogue recipe. " Mango " leads because no catalogue recipe is
    // new and it is the one discovered, and it keeps the spelling from the file.
    ASSERT_EQ(book.size(), 4u);
    EXPECT_EQ(book[0].Id(), " Mango ");
    EXPECT_TRUE(book[0].IsUnlocked());
    // The match above saved the progress again, and the record unknown to the catalogue was
    // written back with the rest.
    EXPECT_NE(ReadText(file).find("\"retired\""), std::string::npos);
}

TEST_F(RecipeSystemTest, UnusableProgressFilesAreKeptAsideAndPlayStartsEmpty) {
    const std::string good = R"({"ingreds":[],"recipes":[{"id":"mango","isUnlocked":true,"isNew":true}]})";
    // In the truncated case, 40 characters end just after the quote that opens "isUnlocked", so
    // the mango entry is incomplete and nothing can be kept. The garbage case passes a length of
    // 10 because its last two bytes are NULs, at which a plain C string would stop.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"truncated", good.substr(0, 40)},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
        {"not an object", R"([{"id":"mango"}])"},
        {"lists of the wrong type", R"({"ingreds":"cherry","recipes":{"id":"mango"}})"},
        {"nested 100000 deep", R"({"recipes":)" + std::string(100000, '[') + std::string(100000, ']') + "}"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        std::error_code ec;
        // Removes the file kept by the previous case, so the comparison below proves that this
        // case made its own copy.
        fs::remove(dir / "tikoRecipes.json.corrupt", ec);
        WriteText(file, text);

        auto& recipes = Start();
        EXPECT_EQ(recipes.CountUnlockedRecipes(), 0);
        EXPECT_EQ(ReadText(dir / "tikoRecipes.json.corrupt"), text);

        // Play goes on after the bad start: this save replaces the progress file, while the copy
        // kept aside must not change.
        ASSERT_TRUE(recipes.TryUnlockRecipe({"vanilla"}).has_value());
        EXPECT_EQ(ReadText(file), R"({"ingreds":[{"id":"cherry","isNew":true}],)"
                                  R"("recipes":[{"id":"vanilla","isUnlocked":true,"isNew":true}]})");
        EXPECT_EQ(ReadText(dir / "tikoRecipes.json.corrupt"), text) << "the kept file is left alone";
    }
}

// A member of the wrong type costs just that member: mango stays discovered and its unreadable
// flag counts as not new. The bare 7 is no record and is dropped. Even this small loss causes the
// original to be kept.
TEST_F(RecipeSystemTest, PartlyReadableRecordsKeepWhatFitsAndTheOriginalIsKept) {
    const std::string text = R"({"ingreds":[],"recipes":[{"id":"mango","isUnlocked":true,"isNew":"yes"},7,)"
                             R"({"id":"vanilla","isUnlocked":true,"isNew":true}]})";
    WriteText(file, text);
    auto& recipes = Start();
    EXPECT_EQ(recipes.CountUnlockedRecipes(), 2);
    EXPECT_EQ(IdsOf(recipes.NewRecipes()), std::vector<std::string>{"vanilla"});
    EXPECT_EQ(ReadText(dir / "tikoRecipes.json.corrupt"), text);
}

// One bad byte in a file of many discoveries: the entries that are whole are loaded and written back at
// once, and the file as it was is kept aside byte for byte.
TEST_F(RecipeSystemTest, ADamagedProgressFileKeepsEveryWholeEntry) {
    // The entries are spelled exactly as the system writes them, so the same strings serve for
    // building the damaged input and the expected output.
    const std::string mango = R"({"id":"mango","isUnlocked":true,"isNew":false})";
    const std::string vanilla = R"({"id":"vanilla","isUnlocked":true,"isNew":true})";
    const std::string cherry = R"({"id":"cherry","isNew":false})";
    const std::string head = R"({"ingreds":[)" + cherry + R"(],"recipes":[)";
    const struct Case {
        const char* what;
        std::string text;
        std::string kept;  // the recipes written back
    } cases[] = {
        {"a byte that is not UTF-8 in one id",
         head + mango + ",{\"id\":\"x\xE5\",\"isUnlocked\":true,\"isNew\":true}," + vanilla + "]}",
         mango + "," + vanilla},
        {"a number too large for any float",
         head + mango + R"(,{"id":"kiwi","isUnlocked":true,"isNew":true,"madeAt":1e999},)" + vanilla + "]}",
         mango + "," + vanilla},
        {"a control character in a string",
         head + mango + ",\n" + vanilla + R"(,{"id":"lime)" + "\t" + R"("}]})", mango + "," + vanilla},
        {"cut short in the third entry", head + mango + "," + vanilla + R"(,{"id":"mango_ban)",
         mango + "," + vanilla},
        {"a stray byte between entries", head + mango + "," + vanilla + R"(,#{"id":"cherry"}]})",
         mango + "," + vanilla},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove(dir / "tikoRecipes.json.corrupt", ec);
        WriteText(file, c.text);

        auto& recipes = Start();
        // Checked before any discovery is made, so the repaired file comes from initialising
        // alone. The damaged entry is left out whole, and the whole ones on both sides of it
        // remain.
        EXPECT_EQ(ReadText(file), R"({"ingreds":[)" + cherry + R"(],"recipes":[)" + c.kept + "]}");
        EXPECT_EQ(ReadText(dir / "tikoRecipes.json.corrupt"), c.text);
        EXPECT_EQ(recipes.CountUnlockedRecipes(), 2);
    }
}

// Unknown members are carried along, both at the top level and inside records. On writing, known
// members come first in a fixed order and the unknown ones follow: "isNew" moves behind "id" in
// cherry's record, and "stars" and "book" end up after the two lists.
TEST_F(RecipeSystemTest, MembersFromANewerVersionSurviveTheNextSave) {
    WriteText(file,
              R"({"stars":3,"recipes":[{"id":"mango","isUnlocked":true,"isNew":false,"madeAt":[2024,5]}],)"
              R"("ingreds":[{"isNew":false,"id":"cherry","seen":1}],"book":{"page":2}})");
    auto& recipes = Start();
    EXPECT_EQ(recipes.CountUnlockedRecipes(), 1);
    ASSERT_TRUE(recipes.TryUnlockRecipe({"vanilla"}).has_value());
    EXPECT_EQ(ReadText(file),
              R"({"ingreds":[{"id":"cherry","isNew":false,"seen":1},{"id":"kiwi","isNew":true}],)"
              R"("recipes":[{"id":"mango","isUnlocked":true,"isNew":false,"madeAt":[2024,5]},)"
              R"({"id":"vanilla","isUnlocked":true,"isNew":true}],"stars":3,"book":{"page":2}})");
    EXPECT_FALSE(fs::exists(dir / "tikoRecipes.json.corrupt")) << "nothing was lost, nothing kept aside";
}

TEST_F(RecipeSystemTest, FailedSaveKeepsPlayingFromMemoryAndTheNextSaveCatchesUp) {
    auto& recipes = Start();
    // Saves fail for as long as this object exists; holding it in an optional lets the test free
    // the disk midway.
    std::optional<TestSupport::FullDisk> full(std::in_place);

    const auto status = recipes.TryUnlockRecipe({"mango"});
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(status->IsNew);
    EXPECT_EQ(recipes.CountUnlockedRecipes(), 1);
    EXPECT_EQ(ReadText(file), kEmptyProgress) << "the old file is intact";
    EXPECT_FALSE(recipes.SaveProgress());

    full.reset();
    // Each save writes the whole progress, not just the latest change, so mango and cherry from
    // the failed save arrive together with vanilla and kiwi.
    recipes.TryUnlockRecipe({"vanilla"});
    EXPECT_EQ(ReadText(file), R"({"ingreds":[{"id":"cherry","isNew":true},{"id":"kiwi","isNew":true}],)"
                              R"("recipes":[{"id":"mango","isUnlocked":true,"isNew":true},)"
                              R"({"id":"vanilla","isUnlocked":true,"isNew":true}]})");
}

// Adds one for each matching log line. The count starts from zero in a test because SetUp clears
// the errors.
int FailedSaves() {
    int n = 0;
    for (const std::string& line : Platform::Log::Errors())
        n += line.find("Could not save") != std::string::npos;
    return n;
}

// One discovery also earns cherry, whose threshold is 1 in the fixture's catalogue and in that of
// RunningRecipes, so the text fits both.
const char* const kMangoOnly =
    R"({"ingreds":[{"id":"cherry","isNew":true}],"recipes":[{"id":"mango","isUnlocked":true,"isNew":true}]})";

// The verdict has announced the discovery while the disk was full; the space comes back a moment later,
// and no other change will come to save it.
TEST_F(RecipeSystemTest, AFailedSaveIsTriedAgainWithinSecondsWithoutAnotherChange) {
    auto& recipes = Start();
    std::optional<TestSupport::FullDisk> full(std::in_place);
    ASSERT_TRUE(recipes.TryUnlockRecipe({"mango"})->IsNew);
    EXPECT_TRUE(recipes.HasUnsavedProgress());
    full.reset();

    // A sixteenth of a second is exact in binary, so the steps add up without rounding: 15 frames
    // make 0.9375 s, just short of the retry, and the sixteenth makes exactly 1 s.
    constexpr float kDt = 0.0625f;
    for (int frame = 0; frame < 15; ++frame) recipes.UpdateSystem(kDt);
    EXPECT_EQ(ReadText(file), kEmptyProgress) << "not a save every frame";
    recipes.UpdateSystem(kDt);
    EXPECT_EQ(ReadText(file), kMangoOnly) << "a second after the failure";
    EXPECT_FALSE(recipes.HasUnsavedProgress());
}

TEST_F(RecipeSystemTest, ADiskThatStaysFullIsTriedLessAndLessOften) {
    auto& recipes = Start();
    TestSupport::FullDisk full;
    recipes.TryUnlockRecipe({"mango"});
    // Tries 1, 3, 7, 15 and 31 seconds after the first failure, then every 30 s.
    for (int frame = 0; frame < 60 * 16; ++frame) recipes.UpdateSystem(0.0625f);
    // 960 frames of 0.0625 s are 60 s. The first failure and the five retries up to 31 s make 6;
    // the next try would fall at 61 s.
    EXPECT_EQ(FailedSaves(), 6);
    EXPECT_TRUE(recipes.HasUnsavedProgress());
}

/// The recipe system as the game has it: on a node of a running app.
struct RunningRecipes {
    // The scene callback sets `system` while the app boots, so registering comes first and
    // initialising last. The callback captures `this`, so the object must stay where it was built;
    // the tests construct it in place inside an optional.
    RunningRecipes() {
        app.Scenes().Register({"Scene", [this](Platform::World& w) {
                                   system = &w.CreateRoot("Recipes").AddComponent<TikoFoodRecipeSystem>();
                                   system->ingreds = {{"mango", "Mango", 0}, {"cherry", "Cherry", 1}};
                                   system->combos = {{"mango", "Mango Sunshine", {"mango"}}};
                               }});
        app.Boot();
        system->InitSystem();
    }
    Platform::App app;
    // Points into the app's world, so it is valid only while `app` lives.
    TikoFoodRecipeSystem* system = nullptr;
};

TEST_F(RecipeSystemTest, WhatWaitsToBeSavedGoesWhenTheAppGoesToTheBackgroundOrEnds) {
    for (const bool background : {true, false}) {
        SCOPED_TRACE(background ? "background" : "end");
        fs::remove(file);
        // Declared inside the loop, so the first game is gone before the second pass deletes the
        // file and starts afresh.
        std::optional<RunningRecipes> game(std::in_place);
        {
            // The inner scope frees the disk before the app pauses or ends. No frame is run in
            // between, so the timed retry cannot be what saves the discovery.
            TestSupport::FullDisk full;
            game->system->TryUnlockRecipe({"mango"});
        }
        EXPECT_EQ(ReadText(file), kEmptyProgress);
        if (background)
            game->app.SetPaused(true);
        else
            game.reset();
        EXPECT_EQ(ReadText(file), kMangoOnly);
    }
}

TEST_F(RecipeSystemTest, ADiscoveryThatCouldNeverBeSavedIsSaidToBeLost) {
    std::optional<RunningRecipes> game(std::in_place);
    // Stays alive past the reset below, so the last save at shutdown fails too and the loss has to
    // be the final error logged.
    TestSupport::FullDisk full;
    game->system->TryUnlockRecipe({"mango"});
    game.reset();
    const auto& errors = Platform::Log::Errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("without its progress saved"), std::string::npos) << errors.back();
    EXPECT_NE(errors.back().find("is lost"), std::string::npos) << errors.back();
}

TEST_F(RecipeSystemTest, AFolderInPlaceOfTheProgressFileDoesNotStopPlay) {
    // A folder can be neither read nor replaced as the progress file, so both loading and saving
    // fail here. Discoveries continue in memory, and the failed saves leave no temporary files
    // behind.
    fs::create_directory(file);
    auto& recipes = Start();
    EXPECT_EQ(recipes.CountUnlockedRecipes(), 0);
    ASSERT_TRUE(recipes.TryUnlockRecipe({"mango"}).has_value());
    EXPECT_EQ(recipes.CountUnlockedRecipes(), 1);
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_TRUE(TestSupport::TemporaryFilesIn(dir).empty());
}

TEST_F(RecipeSystemTest, ConfiguredFileNameNamesTheProgressFile) {
    system.emplace();
    Configure(*system);
    // The name is given without its extension and has to be set before initialising, which already
    // writes the file.
    system->savedFileName = "otherRecipes";
    system->InitSystem();
    EXPECT_EQ(ReadText(dir / "otherRecipes.json"), kEmptyProgress);
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
