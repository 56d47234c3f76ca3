#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

/// The app's persistent data directory (save files live here). Set once at start-up by the app;
/// tests point it at a temporary directory.
std::filesystem::path PersistentDataPath();
void SetPersistentDataPath(std::filesystem::path dir);

/// Replaces the file at `path` with `bytes` so that a crash or a power cut leaves either the old or the
/// new file, never a torn one: the bytes go to a temporary file of this writer's own next to it
/// ("<name>.tmp.<random>", created fresh: never an existing file, never through a link), are synced and
/// renamed over `path`. A link at `path` is replaced, not written through. The temporary file is held
/// locked until it is renamed, so that writers can tell another's live file from one a crash left,
/// which a later save removes. Creates the folder when it is missing. On failure `why` says what went
/// wrong and `path` is as it was.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& why);

/// Makes renames in the folder durable. Some file systems cannot sync a folder; a rename has happened
/// regardless, so failing here is no failure.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace Platform
