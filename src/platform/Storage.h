#pragma once

#include <filesystem>

namespace Platform {

/// The app's persistent data directory (save files live here). Set once at start-up by the app;
/// tests point it at a temporary directory.
std::filesystem::path PersistentDataPath();
void SetPersistentDataPath(std::filesystem::path dir);

}  // namespace Platform
