// Progress files: load, save, load again.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "food/recipes/TikoRecipeProgressModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and shared by all later ones; each input's raw bytes are handed
    // over under the name tikoRecipes.json.
    static const Fuzz::Scratch scratch;
    Fuzz::CheckSaveFile<Tiko::Food::TikoRecipeProgressModel>(scratch, "tikoRecipes.json",
                                                             Fuzz::Bytes(data, size));
    return 0;
}
