/*
 * Records discovered recipes and earned ingredients without adding an id twice, and picks the
 * ingredient to earn next. Thresholds are measured against the number of recorded recipes, so a
 * new recipe has to be added before TryAddIngred can count it.
 */
#include "food/recipes/TikoRecipeProgressModel.h"

#include <algorithm>

#include "core/StringExt.h"

namespace Tiko::Food {

bool TikoRecipeProgressModel::HasIngredUnlocked(const std::string& id) const {
    return std::any_of(ingreds.begin(), ingreds.end(),
                       [&](const auto& r) { return Velto::StringExt::CompareStandard(r.id, id); });
}

bool TikoRecipeProgressModel::HasRecipeUnlocked(const std::string& id) const {
    return std::any_of(recipes.begin(), recipes.end(),
                       [&](const auto& r) { return Velto::StringExt::CompareStandard(r.id, id); });
}

// With a threshold of 3, two recipes are too few and three or more suffice. A threshold of 0 never
// passes, so such an ingredient gets no record here.
bool TikoRecipeProgressModel::CanUnlock(const TikoRecipeIngredModel& ingred) const {
    return ingred.unlockedRecipeCount > 0 && UnlockedRecipeCount() >= ingred.unlockedRecipeCount &&
           !HasIngredUnlocked(ingred.id);
}

bool TikoRecipeProgressModel::AddRecipe(const std::string& id, bool isNew) {
    if (HasRecipeUnlocked(id)) return false;
    recipes.emplace_back(id, true, isNew);
    return true;
}

bool TikoRecipeProgressModel::AddIngred(const std::string& id) {
    if (HasIngredUnlocked(id)) return false;
    ingreds.emplace_back(id);
    return true;
}

const TikoRecipeIngredModel* TikoRecipeProgressModel::TryAddIngred(
    const std::vector<TikoRecipeIngredModel>& catalogue) {
    // When several ingredients are due at once, the others wait for later calls.
    for (const TikoRecipeIngredModel& ingred : catalogue) {
        if (CanUnlock(ingred)) {
            AddIngred(ingred.id);
            return &ingred;
        }
    }
    return nullptr;
}

}  // namespace Tiko::Food
