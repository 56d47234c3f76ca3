#include "core/JsonDataSerializer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace Velto::Serialization {
namespace {

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

/// Reads a whole regular file of at most `maxBytes`. On failure `why` says what went wrong.
bool ReadWholeFile(const fs::path& path, std::size_t maxBytes, std::string& out, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = "cannot open it: " + ErrnoText(errno);
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok) {
        why = "cannot stat it: " + ErrnoText(errno);
    } else if (!S_ISREG(info.st_mode)) {
        why = "it is not a regular file";
        ok = false;
    } else if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        why = "it is larger than " + std::to_string(maxBytes) + " bytes";
        ok = false;
    }
    if (ok) {
        out.clear();
        out.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = "cannot read it: " + ErrnoText(errno);
                ok = false;
                break;
            }
            if (n == 0) break;
            // The file may grow while being read; the limit holds regardless.
            if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
                why = "it is larger than " + std::to_string(maxBytes) + " bytes";
                ok = false;
                break;
            }
            out.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return ok;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

fs::path FolderOf(const fs::path& path) {
    const fs::path parent = path.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

/// Makes a rename in the folder durable. Some file systems cannot sync a folder; the rename has
/// happened regardless, so a failure here is not a failed save.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

/// Replaces `path` with `bytes` through "<path>.tmp": a reader sees the old or the new file, never a torn
/// one.
bool WriteAtomically(const fs::path& path, std::string_view bytes, std::string& why) {
    const fs::path folder = FolderOf(path);
    std::error_code ec;
    if (!fs::exists(folder, ec)) fs::create_directories(folder, ec);

    fs::path temporary = path;
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot create " + temporary.string() + ": " + ErrnoText(errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok) why = "cannot write " + temporary.string() + ": " + ErrnoText(errno);
    if (ok && ::fsync(fd) != 0) {
        why = "cannot sync " + temporary.string() + ": " + ErrnoText(errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        why = "cannot close " + temporary.string() + ": " + ErrnoText(errno);
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        why = "cannot replace it: " + ErrnoText(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool HoldsExactly(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec || size != bytes.size()) return false;
    std::string other;
    std::string why;
    return ReadWholeFile(path, bytes.size(), other, why) && other == bytes;
}

/// Whether some JSON nesting in `text` goes deeper than `maxDepth`. Exact for valid JSON; for invalid
/// JSON it is exact up to the first error, which is as far as any parser goes.
bool NestsDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > maxDepth) return true;
                break;
            case ']':
            case '}':
                --depth;
                break;
            default:
                break;
        }
    }
    return false;
}

}  // namespace

bool JsonDataSerializer::Exists(const fs::path& path) const {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    return fs::exists(status) && !fs::is_directory(status);
}

void JsonDataSerializer::Delete(const fs::path& path) {
    if (!Exists(path)) return;
    if (::unlink(path.c_str()) != 0) {
        Platform::Log::Error("Could not delete " + path.string() + ": " + ErrnoText(errno));
        return;
    }
    _unsecured.erase(path);
}

fs::path JsonDataSerializer::KeptAsidePath(const fs::path& path, int slot) {
    fs::path kept = path;
    kept += ".corrupt";
    if (slot > 0) kept += "." + std::to_string(slot);
    return kept;
}

std::optional<Json> JsonDataSerializer::Parse(std::string_view text) noexcept {
    if (NestsDeeperThan(text, kMaxDepth)) return std::nullopt;
    try {
        Json document = Json::parse(text.data(), text.data() + text.size(), nullptr, false);
        if (document.is_discarded()) return std::nullopt;
        return document;
    } catch (...) {
        return std::nullopt;
    }
}

bool JsonDataSerializer::SaveText(std::string_view text, const fs::path& path) {
    if (_unsecured.contains(path)) {
        if (Exists(path) && !KeepAside(path, false)) {
            Platform::Log::Error("Not saving " + path.string() +
                                 ": its earlier content could not be kept aside and would be lost");
            return false;
        }
        _unsecured.erase(path);
    }
    std::string why;
    if (!WriteAtomically(path, text, why)) {
        Platform::Log::Error("Could not save " + path.string() + " (" + why + "); the next save tries again");
        return false;
    }
    return true;
}

std::optional<Json> JsonDataSerializer::LoadDocument(const fs::path& path) {
    if (!Exists(path)) return std::nullopt;
    std::string text;
    std::string why;
    if (!ReadWholeFile(path, kMaxFileBytes, text, why)) {
        SetAside(path, why);
        return std::nullopt;
    }
    std::optional<Json> document = Parse(text);
    if (!document) {
        SetAside(path, "it is not valid JSON or is nested too deeply");
        return std::nullopt;
    }
    if (!document->is_object()) {
        SetAside(path, "it does not hold a JSON object");
        return std::nullopt;
    }
    return document;
}

void JsonDataSerializer::KeepCopyAside(const fs::path& path) noexcept {
    try {
        if (!Exists(path)) return;
        if (KeepAside(path, false)) {
            Platform::Log::Error("Save file " + path.string() +
                                 " could not be read in full; a copy is kept aside");
        } else {
            _unsecured.insert(path);
            Platform::Log::Error(
                "Save file " + path.string() +
                " could not be read in full and could not be copied; it will not be overwritten");
        }
    } catch (...) {
        // Out of memory while logging: nothing sensible is left to do.
    }
}

void JsonDataSerializer::SetAside(const fs::path& path, std::string_view why) noexcept {
    try {
        if (KeepAside(path, true)) {
            Platform::Log::Error("Save file " + path.string() + " is unusable (" + std::string(why) +
                                 "); it is kept aside and a fresh one is started");
        } else {
            _unsecured.insert(path);
            Platform::Log::Error("Save file " + path.string() + " is unusable (" + std::string(why) +
                                 ") and could not be kept aside; it will not be overwritten");
        }
    } catch (...) {
        _unsecured.insert(path);
    }
}

bool JsonDataSerializer::KeepAside(const fs::path& path, bool move) noexcept {
    try {
        std::string bytes;
        std::string why;
        const bool readable = ReadWholeFile(path, kMaxFileBytes, bytes, why);

        fs::path target;
        for (int slot = 0; slot < kKeptAsideSlots && target.empty(); ++slot) {
            const fs::path candidate = KeptAsidePath(path, slot);
            std::error_code ec;
            const auto status = fs::symlink_status(candidate, ec);
            if (!fs::exists(status)) {
                target = candidate;
            } else if (readable && fs::is_regular_file(status) && HoldsExactly(candidate, bytes)) {
                // Already kept: a second copy would only use up a slot.
                if (move) ::unlink(path.c_str());
                return true;
            }
        }
        if (target.empty()) target = KeptAsidePath(path, kKeptAsideSlots - 1);

        if (move) {
            if (::rename(path.c_str(), target.c_str()) == 0) {
                SyncFolder(FolderOf(path));
                return true;
            }
        }
        if (readable) return WriteAtomically(target, bytes, why);
        std::error_code ec;
        return fs::copy_file(path, target, fs::copy_options::overwrite_existing, ec) && !ec;
    } catch (...) {
        return false;
    }
}

}  // namespace Velto::Serialization
