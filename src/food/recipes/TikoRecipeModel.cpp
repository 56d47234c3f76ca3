#include "food/recipes/TikoRecipeModel.h"

#include <algorithm>

namespace Tiko::Food {

bool TikoRecipeModel::SameIngreds(const std::vector<std::string>& other) const {
    if (other.size() != ingredIds.size()) return false;
    // Compared as multisets: with a plain "each chosen id is in the recipe" test, choosing mango twice
    // would make a mango-and-banana recipe without any banana. One and two ingredients are all the game
    // ever mixes, and the whole catalogue is scanned per mix, so those get a direct test.
    switch (other.size()) {
        case 0:
            return true;
        case 1:
            return other[0] == ingredIds[0];
        case 2:
            return (other[0] == ingredIds[0] && other[1] == ingredIds[1]) ||
                   (other[0] == ingredIds[1] && other[1] == ingredIds[0]);
        default:
            break;
    }
    for (const std::string& id : other) {
        if (std::count(ingredIds.begin(), ingredIds.end(), id) !=
            std::count(other.begin(), other.end(), id)) {
            return false;
        }
    }
    return true;
}

}  // namespace Tiko::Food
