#pragma once

#include <optional>
#include <string>
#include <utility>

#include "food/recipes/TikoRecipeModel.h"

namespace Tiko::Food {

/// The outcome of a mix that made a recipe. Holds copies, so it stays valid whatever happens to the
/// catalogue after it was published.
struct TikoRecipeUnlockStatus {
    TikoRecipeModel Recipe;
    /// The recipe had not been discovered before this mix.
    bool IsNew = false;
    /// The ingredient this mix earned, if any.
    std::optional<TikoRecipeIngredModel> NewUnlockedIngred;

    explicit TikoRecipeUnlockStatus(TikoRecipeModel recipe) : Recipe(std::move(recipe)) {}

    bool HasNewUnlockedIngred() const { return NewUnlockedIngred.has_value(); }
    const std::string& Name() const { return Recipe.name; }
};

}  // namespace Tiko::Food
