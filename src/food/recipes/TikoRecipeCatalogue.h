#pragma once

#include <string_view>

namespace Tiko::Food {

class TikoFoodRecipeSystem;

/// Fills the system's `ingreds` and `combos` from catalogue JSON text:
///
///     {"ingreds":[{"id":"mango","name":"Mango","unlockedRecipeCount":0}, ...],
///      "combos":[{"id":"mango","name":"Mango Sunshine","ingredIds":["mango"]}, ...]}
///
/// Entries that cannot be used are skipped with a warning: not an object, a member of the wrong type, an
/// id that is empty, not lower-case and trimmed, or already taken, an empty name, a negative threshold,
/// a recipe without ingredients, naming an ingredient twice or one that is not in the catalogue, or
/// with the same ingredients as an earlier recipe (it could never be made).
/// Returns false, leaving the system untouched, when the text is not JSON or lacks either list.
bool LoadCatalogue(TikoFoodRecipeSystem& system, std::string_view json);

}  // namespace Tiko::Food
