// Settings files: load, save, load again.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "locale/TikoSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and kept for the process, so later inputs reuse the same folder for
    // settings.json.
    static const Fuzz::Scratch scratch;
    Fuzz::CheckSaveFile<Tiko::TikoSettings::SaveModel>(scratch, "settings.json", Fuzz::Bytes(data, size));
    return 0;
}
