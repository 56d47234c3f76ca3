#include "platform/Storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Platform {
namespace {

namespace fs = std::filesystem;

fs::path& DataDir() {
    static fs::path dir = fs::current_path();
    return dir;
}

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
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

}  // namespace

// Some file systems cannot sync a folder; the rename has happened regardless, so a failure here is not
// a failed save.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

namespace {

/// Takes the temporary file for this writer. Two copies of the game saving the same file would both
/// write into it and mix their texts, so a writer holds it locked until it is renamed; one that finds
/// it locked, or finds that the file it opened has been renamed away meanwhile, leaves it to the other.
bool TakeTemporary(int fd, const fs::path& temporary) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(fd, &opened) == 0 && ::stat(temporary.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

bool ReplaceFileAtomically(const fs::path& path, std::string_view bytes, std::string& why) {
    const fs::path folder = FolderOf(path);
    std::error_code ec;
    if (!fs::exists(folder, ec)) fs::create_directories(folder, ec);

    fs::path temporary = path;
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot create " + temporary.string() + ": " + ErrnoText(errno);
        return false;
    }
    if (!TakeTemporary(fd, temporary)) {
        // The temporary file is another writer's: it stays as it is.
        why = "another program is saving it";
        ::close(fd);
        return false;
    }
    bool ok = ::ftruncate(fd, 0) == 0;
    if (!ok) why = "cannot empty " + temporary.string() + ": " + ErrnoText(errno);
    if (ok && !WriteAll(fd, bytes)) {
        why = "cannot write " + temporary.string() + ": " + ErrnoText(errno);
        ok = false;
    }
    if (ok && ::fsync(fd) != 0) {
        why = "cannot sync " + temporary.string() + ": " + ErrnoText(errno);
        ok = false;
    }
    // Renamed while still locked, so no other writer takes it over half way.
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        why = "cannot replace it: " + ErrnoText(errno);
        ok = false;
    }
    if (!ok) ::unlink(temporary.c_str());
    // Synced already: closing can no longer lose what was written.
    ::close(fd);
    if (!ok) return false;
    SyncFolder(folder);
    return true;
}

fs::path PersistentDataPath() {
    return DataDir();
}
void SetPersistentDataPath(fs::path dir) {
    DataDir() = std::move(dir);
}

}  // namespace Platform
