#pragma once

#include <string>
#include <string_view>

namespace Velto {
class VLocale;
}

namespace Tiko::IceCream {

/// The names of recipes and ingredients in the chosen language. The language files key them by these
/// prefixes and the id; every screen that names one asks here, so the book, the ice box, the verdict
/// and the mixing page cannot drift apart.
struct ZeliLocalNames {
    static constexpr std::string_view RecipePrefix = "recipe_name_";
    static constexpr std::string_view IngredPrefix = "ingred_";

    /// The recipe's name, or fallback (the catalogue's) where there is no language or no such text.
    static std::string Recipe(const Velto::VLocale* locale, std::string_view id, std::string_view fallback);
    static std::string Ingred(const Velto::VLocale* locale, std::string_view id, std::string_view fallback);
};

}  // namespace Tiko::IceCream
