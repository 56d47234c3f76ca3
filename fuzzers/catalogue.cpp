// The recipe catalogue: what loads is a catalogue the game can play; what does not leaves it as it was.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/StringExt.h"
#include "food/recipes/TikoFoodRecipeSystem.h"
#include "food/recipes/TikoRecipeCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Tiko::Food;
    // A static initializer runs once per process, so the echo is switched off on the first input
    // only.
    static const bool quiet = (Platform::Log::SetEcho(false), true);
    (void)quiet;
    Platform::Log::ClearErrors();

    TikoFoodRecipeSystem system;
    // A known catalogue of one ingredient and one recipe, so a refused load that changed or
    // emptied either list shows up below.
    system.ingreds = {{"before", "Before", 0}};
    system.combos = {{"before", "Before", {"before"}}};
    if (!LoadCatalogue(system, Fuzz::Bytes(data, size))) {
        Fuzz::Check(system.ingreds.size() == 1 && system.ingreds[0].id == "before" &&
                        system.combos.size() == 1 && system.combos[0].id == "before",
                    "a refused catalogue leaves the old one");
        return 0;
    }
    std::set<std::string> ingredIds;
    for (const TikoRecipeIngredModel& ingred : system.ingreds) {
        // Standardizing an id again must change nothing, which means the loader stored it in its
        // standard form.
        Fuzz::Check(!ingred.id.empty() && Velto::StringExt::Standardize(ingred.id) == ingred.id,
                    "ingredient ids are clean");
        Fuzz::Check(!ingred.name.empty() && ingred.unlockedRecipeCount >= 0, "ingredients are usable");
        Fuzz::Check(ingredIds.insert(ingred.id).second, "ingredient ids are unique");
    }
    std::set<std::string> recipeIds;
    std::set<std::vector<std::string>> sets;
    for (const TikoRecipeModel& recipe : system.combos) {
        Fuzz::Check(!recipe.id.empty() && Velto::StringExt::Standardize(recipe.id) == recipe.id,
                    "recipe ids are clean");
        Fuzz::Check(!recipe.name.empty() && !recipe.ingredIds.empty(), "recipes are usable");
        Fuzz::Check(recipeIds.insert(recipe.id).second, "recipe ids are unique");
        // Sorting a copy makes the order irrelevant: {b, a} and {a, b} both become {a, b}. It also
        // puts duplicates side by side for adjacent_find.
        std::vector<std::string> sorted = recipe.ingredIds;
        std::sort(sorted.begin(), sorted.end());
        Fuzz::Check(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end(), "no ingredient twice");
        // The ingredient loop has finished by now, so the set is complete.
        for (const std::string& id : sorted)
            Fuzz::Check(ingredIds.contains(id), "ingredients are in the catalogue");
        // Two recipes with the same ingredients could not be told apart, so the second insert of a
        // set fails the check.
        Fuzz::Check(sets.insert(sorted).second, "every recipe can be made");
        // Reversed from the recipe's own order, not the sorted copy, so the match is tried with a
        // different order whenever there are two or more ingredients.
        std::vector<std::string> reversed(recipe.ingredIds.rbegin(), recipe.ingredIds.rend());
        Fuzz::Check(recipe.SameIngreds(reversed), "a recipe matches its own ingredients in any order");
    }
    return 0;
}
