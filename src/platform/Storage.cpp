/*
 * Keeps the data directory in a static that starts as the working directory and is replaced by
 * SetPersistentDataPath.
 */
#include "platform/Storage.h"

namespace Platform {
namespace {
std::filesystem::path& DataDir() {
    static std::filesystem::path dir = std::filesystem::current_path();
    return dir;
}
}  // namespace

std::filesystem::path PersistentDataPath() {
    return DataDir();
}
void SetPersistentDataPath(std::filesystem::path dir) {
    DataDir() = std::move(dir);
}

}  // namespace Platform
