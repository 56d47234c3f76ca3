#include "platform/io/Storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace Platform {
namespace {

std::filesystem::path& DataDir() {
    static std::filesystem::path dir = std::filesystem::current_path();
    return dir;
}

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

fs::path FolderOf(const fs::path& path) {
    const fs::path parent = path.parent_path();
    return parent.empty() ? fs::path(".") : parent;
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

/// Names no other writer picks: its own random numbers, apart from the game's seeded ones.
std::string RandomSuffix() {
    static std::mt19937_64 random = [] {
        std::random_device device;
        const auto now =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return std::mt19937_64((static_cast<std::uint64_t>(device()) << 32) ^ now ^
                               static_cast<std::uint64_t>(::getpid()));
    }();
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix;
    for (int i = 0; i < 10; ++i) suffix += kDigits[random() % 36];
    return suffix;
}

/// A temporary file that did not exist before: O_EXCL refuses any name already taken, a link included.
int CreateTemporary(const fs::path& path, fs::path& temporary, std::string& why) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = path;
        temporary += ".tmp." + RandomSuffix();
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            // Marks it live: a writer that finds it unlocked takes it for a crash's leftover.
            (void)::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST) {
            why = "cannot create " + temporary.string() + ": " + ErrnoText(errno);
            return -1;
        }
    }
    why = "cannot find a free name for a temporary file beside " + path.string();
    return -1;
}

/// Temporary files of `path` that a crash left behind (unlocked, and not touched for a while, so never
/// a writer's that is just starting), and links planted at such names. Folders and the like stay.
void RemoveLeftovers(const fs::path& path) {
    static constexpr auto kQuiet = std::chrono::seconds(60);
    const std::string prefix = path.filename().string() + ".tmp";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(FolderOf(path), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || (name.size() > prefix.size() && name[prefix.size()] != '.'))
            continue;
        struct stat named {};
        if (::lstat(entry.path().c_str(), &named) != 0) continue;
        if (S_ISLNK(named.st_mode)) {
            ::unlink(entry.path().c_str());
            continue;
        }
        if (!S_ISREG(named.st_mode)) continue;
        const auto modified = std::chrono::system_clock::from_time_t(named.st_mtime);
        if (std::chrono::system_clock::now() - modified < kQuiet) continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
            ::unlink(entry.path().c_str());
        ::close(fd);
    }
}

}  // namespace

std::filesystem::path PersistentDataPath() {
    return DataDir();
}
void SetPersistentDataPath(std::filesystem::path dir) {
    DataDir() = std::move(dir);
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

bool ReplaceFileAtomically(const fs::path& path, std::string_view bytes, std::string& why) {
    const fs::path folder = FolderOf(path);
    std::error_code ec;
    if (!fs::exists(folder, ec)) fs::create_directories(folder, ec);

    fs::path temporary;
    const int fd = CreateTemporary(path, temporary, why);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes);
    if (!ok) why = "cannot write " + temporary.string() + ": " + ErrnoText(errno);
    if (ok && ::fsync(fd) != 0) {
        why = "cannot sync " + temporary.string() + ": " + ErrnoText(errno);
        ok = false;
    }
    // Renamed while still locked, so no other writer takes it for a leftover.
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        why = "cannot replace it: " + ErrnoText(errno);
        ok = false;
    }
    if (!ok) ::unlink(temporary.c_str());
    // Synced already: closing can no longer lose what was written.
    ::close(fd);
    if (!ok) return false;
    SyncFolder(folder);
    RemoveLeftovers(path);
    return true;
}

}  // namespace Platform
