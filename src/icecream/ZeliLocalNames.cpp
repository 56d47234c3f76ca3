/*
 * Looks a name up in the language under a prefix plus the id. Recipe and Ingred differ only in the
 * prefix; both go through Named, so they fall back under the same conditions: no language, no id,
 * or a text that is missing or empty.
 */
#include "icecream/ZeliLocalNames.h"

#include "locale/VLocale.h"

namespace Tiko::IceCream {
namespace {

std::string Named(const Velto::VLocale* locale, std::string_view prefix, std::string_view id,
                  std::string_view fallback) {
    // An empty id would otherwise ask for the bare prefix.
    if (id.empty() || !locale) return std::string(fallback);
    std::string key(prefix);
    key.append(id);
    const auto text = locale->GetText(key);
    return text && !text->empty() ? *text : std::string(fallback);
}

}  // namespace

std::string ZeliLocalNames::Recipe(const Velto::VLocale* locale, std::string_view id,
                                   std::string_view fallback) {
    return Named(locale, RecipePrefix, id, fallback);
}

std::string ZeliLocalNames::Ingred(const Velto::VLocale* locale, std::string_view id,
                                   std::string_view fallback) {
    return Named(locale, IngredPrefix, id, fallback);
}

}  // namespace Tiko::IceCream
