#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "e2e/RunGame.h"

using E2E::ReadFile;
using E2E::RunGame;
namespace fs = std::filesystem;

TEST(SaveFiles, AFirstRunWritesAnEmptyProgressFile) {
    E2E::TempDir dir("fresh");
    const auto r = RunGame("--headless --frames 30 --data-dir " + dir.str());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadFile(dir.path / "tikoRecipes.json"), R"({"ingreds":[],"recipes":[]})");
}

TEST(SaveFiles, ATornProgressFileIsKeptAsideAndTheGameStartsAfresh) {
    E2E::TempDir dir("torn");
    // Cut off inside a key, so it cannot parse as JSON.
    const std::string torn = R"({"ingreds":[],"recipes":[{"id":"mango","isN)";
    { std::ofstream(dir.path / "tikoRecipes.json") << torn; }
    const auto r = RunGame("--headless --frames 30 --data-dir " + dir.str());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The damaged text must survive unchanged beside the new, empty progress file.
    EXPECT_EQ(ReadFile(dir.path / "tikoRecipes.json.corrupt"), torn);
    EXPECT_EQ(ReadFile(dir.path / "tikoRecipes.json"), R"({"ingreds":[],"recipes":[]})");
}

namespace {

/// Runs the game on a disk with room for little more than the first start's files: each write that
/// would make a file longer than `room` bytes fails, as on a full disk. Once the game says a save of
/// the progress failed, the space comes back; what it printed is returned.
E2E::RunResult RunOnAFullDiskFreedAfterAFailedSave(const std::string& args, rlim_t room) {
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::close(out[1]);
        const rlimit full{room, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &full);
        // An ignored signal stays ignored in the program: a write past the limit fails instead.
        std::signal(SIGXFSZ, SIG_IGN);
        ::execl("/bin/sh", "sh", "-c", (std::string("exec ") + ICECREAM_EXE + " " + args).c_str(), nullptr);
        ::_exit(127);
    }
    ::close(out[1]);
    E2E::RunResult r;
    bool freed = false;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        r.output.append(buffer, static_cast<std::size_t>(n));
        if (!freed && r.output.find("Could not save") != std::string::npos &&
            r.output.find("tikoRecipes.json") != std::string::npos) {
            const rlimit room{RLIM_INFINITY, RLIM_INFINITY};
            freed = ::prlimit(child, RLIMIT_FSIZE, &room, nullptr) == 0;
        }
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (!freed) r.output += "\n(the test never freed the disk)";
    return r;
}

}  // namespace

// The verdict announces a new recipe, but its save fails on the full disk; space is freed at once. The
// game plays on to the end with no further change to save, and the discovery must still reach the disk.
TEST(SaveFiles, ADiscoveryWhoseSaveFailedOnAFullDiskIsSavedOnceThereIsRoom) {
    E2E::TempDir dir("full");
    // Room for the first start's settings (39 bytes) and empty progress (27), not for a discovery.
    const auto r = RunOnAFullDiskFreedAfterAFailedSave(
        "--headless --autoplay --seed 3 --dt 0.0166667 --mode make --data-dir " + dir.str(), 48);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_NE(r.output.find("Could not save"), std::string::npos) << "the disk was never full:\n" << r.output;
    const std::string progress = ReadFile(dir.path / "tikoRecipes.json");
    EXPECT_NE(progress.find("\"isUnlocked\":true"), std::string::npos) << progress << "\n" << r.output;
    EXPECT_EQ(r.output.find("is lost"), std::string::npos) << r.output;
}
