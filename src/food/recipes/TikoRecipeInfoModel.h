#pragma once

#include <string>
#include <vector>

#include "food/recipes/TikoRecipeModel.h"
#include "food/recipes/TikoRecipeProgressModel.h"

namespace Tiko::Food {

/// One entry of the recipe book.
struct TikoRecipeInfoModel {
    std::string RecipeName;
    /// The saved record, or a locked, not-new stand-in for a recipe not discovered yet.
    TikoProgressRecipeModel Progress;
    /// One per ingredient id of the recipe, in its order; an id missing from the catalogue gives an empty
    /// entry.
    std::vector<TikoRecipeIngredModel> Ingreds;

    const std::string& Id() const { return Progress.id; }
    bool IsUnlocked() const { return Progress.isUnlocked; }
    bool IsNew() const { return Progress.isNew; }
};

}  // namespace Tiko::Food
