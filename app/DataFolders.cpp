/*
 * Settles where a run keeps its saves, finds its assets and puts its pictures, and stops the run
 * early when a folder cannot be made. The data folder is a scratch one for runs that play by
 * themselves, else the one given, else the user's default. The caller owns the scratch object and
 * must keep it for the whole run, because its destructor deletes the folder.
 */
#include "DataFolders.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

fs::path ExecutableDir(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // Without that link, argv[0] is resolved against the current folder.
    if (ec) self = fs::absolute(argv0, ec);
    return self.parent_path();
}

fs::path DefaultDataDir() {
    // A variable that is set but empty counts as unset, here and for HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "icecream";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/icecream";
    return fs::current_path() / "icecream-data";
}

fs::path FindAssets(const CommandLine& cl, const fs::path& exeDir) {
    if (!cl.assetDir.empty()) return cl.assetDir;
    std::error_code ec;
    // For a program in /opt/game/bin this tries /opt/game/bin/assets, then /opt/game/assets. A
    // lookup error counts as not found, and the fallback below is returned without checking that
    // it exists.
    for (const fs::path& p : {exeDir / "assets", exeDir.parent_path() / "assets"})
        if (fs::is_directory(p, ec)) return p;
#ifdef ICECREAM_SOURCE_ASSETS
    return ICECREAM_SOURCE_ASSETS;
#else
    return exeDir / "assets";
#endif
}

}  // namespace

std::optional<fs::path> ScratchDataDir::MakeFolder(std::string& why) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) {
        why = ec.message();
        return std::nullopt;
    }
    std::string pattern = (base / "icecream-run-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so pattern holds the real name afterwards.
    if (!::mkdtemp(pattern.data())) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    return fs::path(pattern);
}

ScratchDataDir::~ScratchDataDir() {
    std::error_code ec;
    // The error code keeps a failed removal from throwing out of the destructor.
    if (!path.empty()) fs::remove_all(path, ec);
}

int SetUpFolders(const CommandLine& cl, const char* argv0, Platform::AppSettings& settings,
                 std::optional<ScratchDataDir>& scratch) {
    // A run that plays by itself must not leave its discoveries in a child's book.
    if (cl.dataDir.empty() && (cl.autoplay || cl.monkey > 0 || !cl.replay.empty())) {
        std::string why;
        const auto folder = ScratchDataDir::MakeFolder(why);
        if (!folder) {
            std::fprintf(stderr, "icecream: cannot make a fresh data folder for this run: %s\n", why.c_str());
            return 1;
        }
        // Built in place, as the type cannot be copied. From here on the folder is removed even if
        // a later step fails.
        scratch.emplace(*folder);
    }
    settings.dataDir = scratch ? scratch->path : cl.dataDir.empty() ? DefaultDataDir() : fs::path(cl.dataDir);
    std::error_code ec;
    fs::create_directories(settings.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "icecream: cannot use the data folder %s: %s\n",
                     settings.dataDir.string().c_str(), ec.message().c_str());
        return 1;
    }
    settings.assetDir = FindAssets(cl, ExecutableDir(argv0));
    // Made before the game starts, so a bad path ends the run now and not at the first picture.
    if (!cl.screenshotDir.empty()) {
        fs::create_directories(cl.screenshotDir, ec);
        if (ec) {
            std::fprintf(stderr, "icecream: cannot use the screenshot folder %s: %s\n",
                         cl.screenshotDir.c_str(), ec.message().c_str());
            return 1;
        }
    }
    return 0;
}
