#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/JsonRecord.h"

namespace Tiko::Food {

/// One cream ingredient of the catalogue.
struct TikoRecipeIngredModel {
    std::string id;
    std::string name;
    /// Discovered recipes at which the ingredient is earned; 0 means it is there from the start.
    std::int32_t unlockedRecipeCount = 0;

    static constexpr auto Fields() {
        using Velto::Serialization::Field;
        using R = TikoRecipeIngredModel;
        return std::tuple{Field{"id", &R::id}, Field{"name", &R::name},
                          Field{"unlockedRecipeCount", &R::unlockedRecipeCount}};
    }
};

/// One recipe of the catalogue: a set of ingredient ids.
struct TikoRecipeModel {
    std::string id;
    std::string name;
    std::vector<std::string> ingredIds;

    /// Whether `other` names exactly the ingredients of this recipe, in any order.
    bool SameIngreds(const std::vector<std::string>& other) const;

    static constexpr auto Fields() {
        using Velto::Serialization::Field;
        using R = TikoRecipeModel;
        return std::tuple{Field{"id", &R::id}, Field{"name", &R::name}, Field{"ingredIds", &R::ingredIds}};
    }
};

}  // namespace Tiko::Food
