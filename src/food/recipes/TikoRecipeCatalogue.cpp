/*
 * Reads the catalogue in two stages and hands it to the system only at the end. Ingredients go
 * first, because recipes are checked against the ingredient ids accepted by then. Both lists use
 * the same pattern: a lambda returns the reason an entry is unusable, or an empty string, and the
 * loop skips or keeps the entry accordingly. Everything is gathered in local vectors, so the early
 * false returns leave the system as it was.
 */
#include "food/recipes/TikoRecipeCatalogue.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/JsonDataSerializer.h"
#include "core/StringExt.h"
#include "food/recipes/TikoFoodRecipeSystem.h"
#include "platform/base/Log.h"

namespace Tiko::Food {
namespace {

using Velto::Serialization::Json;

void Skip(const char* list, std::size_t index, const std::string& why) {
    Platform::Log::Warn("Catalogue: skipping " + std::string(list) + "[" + std::to_string(index) +
                        "]: " + why);
}

/// Reads one entry strictly: anything that did not fit makes the entry unusable.
template <class T>
bool ReadEntry(const Json& json, T& out) {
    Velto::Serialization::ReadReport report;
    return Velto::Serialization::FromJson(json, out, report) && report.IsClean();
}

// An id has to equal its standardized form, so the exact comparisons in SameIngreds and in the
// sets here agree with the standardized lookups of the recipe system.
bool IsCleanId(const std::string& id) {
    return !id.empty() && Velto::StringExt::Standardize(id) == id;
}

}  // namespace

bool LoadCatalogue(TikoFoodRecipeSystem& system, std::string_view json) {
    const std::optional<Json> document = Velto::Serialization::JsonDataSerializer::Parse(json);
    if (!document || !document->is_object()) {
        Platform::Log::Error("Catalogue: not a JSON object");
        return false;
    }
    const auto ingredList = document->find("ingreds");
    const auto comboList = document->find("combos");
    // The end checks guard the is_array calls, since a missing member gives an iterator that must
    // not be dereferenced.
    if (ingredList == document->end() || !ingredList->is_array() || comboList == document->end() ||
        !comboList->is_array()) {
        Platform::Log::Error("Catalogue: \"ingreds\" and \"combos\" must both be lists");
        return false;
    }

    std::vector<TikoRecipeIngredModel> ingreds;
    std::set<std::string> ingredIds;
    auto ingredProblem = [&](const Json& entry, TikoRecipeIngredModel& ingred) -> std::string {
        if (!ReadEntry(entry, ingred)) return "not an ingredient";
        if (!IsCleanId(ingred.id)) return "bad id \"" + ingred.id + "\"";
        if (ingred.name.empty()) return "no name";
        if (ingred.unlockedRecipeCount < 0) return "negative unlockedRecipeCount";
        if (ingredIds.contains(ingred.id)) return "duplicate id \"" + ingred.id + "\"";
        return {};
    };
    for (std::size_t i = 0; i < ingredList->size(); ++i) {
        TikoRecipeIngredModel ingred;
        if (const std::string why = ingredProblem((*ingredList)[i], ingred); !why.empty()) {
            Skip("ingreds", i, why);
            continue;
        }
        ingredIds.insert(ingred.id);
        ingreds.push_back(std::move(ingred));
    }

    std::vector<TikoRecipeModel> combos;
    std::set<std::string> recipeIds;
    std::set<std::vector<std::string>> ingredSets;
    auto recipeProblem = [&](const Json& entry, TikoRecipeModel& recipe,
                             std::vector<std::string>& sorted) -> std::string {
        if (!ReadEntry(entry, recipe)) return "not a recipe";
        if (!IsCleanId(recipe.id)) return "bad id \"" + recipe.id + "\"";
        if (recipe.name.empty()) return "no name";
        if (recipeIds.contains(recipe.id)) return "duplicate id \"" + recipe.id + "\"";
        if (recipe.ingredIds.empty()) return "no ingredients";
        // Sorting serves two tests: it brings repeats side by side for adjacent_find, and it makes
        // the set key independent of order, so "mango, banana" and "banana, mango" collide.
        sorted = recipe.ingredIds;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            return "an ingredient named twice";
        // Looks at accepted ingredients only, so one skipped above takes the recipes naming it
        // along.
        for (const std::string& id : sorted) {
            if (!ingredIds.contains(id)) return "ingredient \"" + id + "\" is not in the catalogue";
        }
        if (ingredSets.contains(sorted)) return "same ingredients as an earlier recipe";
        return {};
    };
    for (std::size_t i = 0; i < comboList->size(); ++i) {
        TikoRecipeModel recipe;
        std::vector<std::string> sorted;
        if (const std::string why = recipeProblem((*comboList)[i], recipe, sorted); !why.empty()) {
            Skip("combos", i, why);
            continue;
        }
        // Ids and ingredient sets are registered only for kept entries, so a later valid recipe
        // may use the id of a skipped one.
        recipeIds.insert(recipe.id);
        ingredSets.insert(std::move(sorted));
        combos.push_back(std::move(recipe));
    }

    // Replaces both lists instead of adding to them, and the result is true even if every entry
    // was skipped.
    system.ingreds = std::move(ingreds);
    system.combos = std::move(combos);
    return true;
}

}  // namespace Tiko::Food
