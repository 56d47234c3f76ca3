#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

/// The app's persistent data directory (save files live here). Set once at start-up by the app;
/// tests point it at a temporary directory.
std::filesystem::path PersistentDataPath();
void SetPersistentDataPath(std::filesystem::path dir);

/// Replaces `path` with `bytes` through "<path>.tmp" in the same folder, synced before it is renamed:
/// a reader sees the old or the new file, never a torn one. The temporary file is held locked while it
/// is written and renamed; a writer that finds it held by another (a second copy of the game on the
/// same folder) fails and leaves it alone. False, with `why` set, when nothing was replaced.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& why);
/// Makes a rename in the folder durable, where the file system can.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace Platform
