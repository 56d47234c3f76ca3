#pragma once

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/JsonRecord.h"
#include "food/recipes/TikoRecipeModel.h"

namespace Tiko::Food {

/// An earned ingredient, as saved in the progress file.
struct TikoProgressRecipeIngredModel {
    std::string id;
    bool isNew = false;
    Velto::Serialization::UnknownMembers unknownMembers;  // from a newer version: written back as read

    TikoProgressRecipeIngredModel() = default;
    explicit TikoProgressRecipeIngredModel(std::string ingredId) : id(std::move(ingredId)), isNew(true) {}

    static constexpr auto Fields() {
        using Velto::Serialization::Field;
        using R = TikoProgressRecipeIngredModel;
        return std::tuple{Field{"id", &R::id}, Field{"isNew", &R::isNew}};
    }
};

/// A discovered recipe, as saved in the progress file. Records with isUnlocked false are never saved:
/// they only stand in for undiscovered recipes in query results.
struct TikoProgressRecipeModel {
    std::string id;
    bool isUnlocked = false;
    bool isNew = false;
    Velto::Serialization::UnknownMembers unknownMembers;  // from a newer version: written back as read

    TikoProgressRecipeModel() = default;
    TikoProgressRecipeModel(std::string recipeId, bool unlocked, bool fresh)
        : id(std::move(recipeId)), isUnlocked(unlocked), isNew(fresh) {}

    bool operator==(const TikoProgressRecipeModel&) const = default;

    static constexpr auto Fields() {
        using Velto::Serialization::Field;
        using R = TikoProgressRecipeModel;
        return std::tuple{Field{"id", &R::id}, Field{"isUnlocked", &R::isUnlocked},
                          Field{"isNew", &R::isNew}};
    }
};

/// Everything the player has discovered: the content of the progress file.
struct TikoRecipeProgressModel {
    std::vector<TikoProgressRecipeIngredModel> ingreds;   // in the order earned
    std::vector<TikoProgressRecipeModel> recipes;         // in the order discovered
    Velto::Serialization::UnknownMembers unknownMembers;  // from a newer version: written back as read

    int UnlockedRecipeCount() const { return static_cast<int>(recipes.size()); }

    bool HasIngredUnlocked(const std::string& id) const;
    bool HasRecipeUnlocked(const std::string& id) const;
    /// Earnable now: a positive threshold that is reached, and not earned yet.
    bool CanUnlock(const TikoRecipeIngredModel& ingred) const;
    bool AddRecipe(const std::string& id, bool isNew);
    bool AddIngred(const std::string& id);
    /// Earns at most one ingredient: the first of `catalogue` that CanUnlock. Points into `catalogue`.
    const TikoRecipeIngredModel* TryAddIngred(const std::vector<TikoRecipeIngredModel>& catalogue);

    static constexpr auto Fields() {
        using Velto::Serialization::Field;
        using R = TikoRecipeProgressModel;
        return std::tuple{Field{"ingreds", &R::ingreds}, Field{"recipes", &R::recipes}};
    }
};

}  // namespace Tiko::Food
