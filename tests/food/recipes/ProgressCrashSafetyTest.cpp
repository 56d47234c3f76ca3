#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "core/JsonDataSerializer.h"
#include "food/recipes/TikoFoodRecipeSystem.h"
#include "platform/base/Log.h"
#include "platform/io/Storage.h"
#include "support/FullDisk.h"

namespace fs = std::filesystem;
using namespace Tiko::Food;
using Velto::Serialization::JsonDataSerializer;

namespace {

// Long ids make every save write tens of kilobytes, so kills often land in the middle of one.
std::string RecipeId(int i) {
    char id[64];
    std::snprintf(id, sizeof id, "a_rather_long_recipe_id_to_make_the_file_big_%06d", i);
    return id;
}

void Configure(TikoFoodRecipeSystem& system, int recipeCount) {
    for (int i = 0; i < recipeCount; ++i) {
        system.ingreds.push_back({RecipeId(i), "", 0});
        system.combos.push_back({RecipeId(i), "", {RecipeId(i)}});
    }
}

/// The exact text a save of the first `count` discoveries writes.
std::string ExpectedText(int count) {
    TikoRecipeProgressModel progress;
    for (int i = 0; i < count; ++i) progress.recipes.emplace_back(RecipeId(i), true, true);
    return Velto::Serialization::ToText(progress);
}

/// Waits until the folder has seen `wanted` file events (or a second has passed).
void WaitForFileEvents(int inotifyFd, int wanted) {
    alignas(inotify_event) char buffer[4096];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    int seen = 0;
    while (seen < wanted && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{inotifyFd, POLLIN, 0};
        if (poll(&ready, 1, 10) <= 0) continue;
        const ssize_t n = read(inotifyFd, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n; ++seen) {
            at += static_cast<ssize_t>(sizeof(inotify_event) +
                                       reinterpret_cast<inotify_event*>(buffer + at)->len);
        }
    }
}

void DrainFileEvents(int inotifyFd) {
    char buffer[4096];
    while (read(inotifyFd, buffer, sizeof buffer) > 0) {
    }
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ProgressCrashSafety, AKillDuringASaveLeavesEitherThePreviousOrTheNewProgress) {
    Platform::Log::SetEcho(false);
    std::random_device device;
    const unsigned seed = device();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    const fs::path dir = fs::temp_directory_path() / ("recipes-crash-" + std::to_string(seed));
    fs::create_directories(dir);
    struct Cleanup {
        fs::path dir;
        int inotifyFd = -1;
        ~Cleanup() {
            if (inotifyFd >= 0) close(inotifyFd);
            std::error_code ec;
            fs::remove_all(dir, ec);
            Platform::Log::SetEcho(true);
        }
    } cleanup{dir};
    Platform::SetPersistentDataPath(dir);
    const fs::path file = dir / "tikoRecipes.json";

    constexpr int kSeeded = 600;  // discoveries before the first kill
    constexpr int kCatalogue = kSeeded + 3000;
    {
        TikoRecipeProgressModel seeded;
        for (int i = 0; i < kSeeded; ++i) seeded.recipes.emplace_back(RecipeId(i), true, true);
        JsonDataSerializer serializer;
        ASSERT_TRUE(serializer.Save(seeded, file));
    }

    // A third of the kills come at random moments, the others right after the child's n-th file event
    // (a file created, written, closed or renamed), which is where a save that is not atomic tears.
    const int inotifyFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(inotifyFd, 0);
    cleanup.inotifyFd = inotifyFd;
    ASSERT_GE(inotify_add_watch(inotifyFd, dir.c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO),
              0);

    int discovered = kSeeded;
    int tornCandidates = 0;  // kills that left a temporary file behind, i.e. landed inside a save
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        DrainFileEvents(inotifyFd);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Keeps discovering the next recipe, each discovery saving the whole progress.
            TikoFoodRecipeSystem system;
            Configure(system, kCatalogue);
            system.InitSystem();
            for (int i = system.CountUnlockedRecipes(); i < kCatalogue; ++i)
                system.TryUnlockRecipe({RecipeId(i)});
            _exit(0);
        }
        if (round % 3 == 0) {
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(5000, 80000)(random)));
        } else {
            WaitForFileEvents(inotifyFd, std::uniform_int_distribution<int>(1, 12)(random));
        }
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child finished before it was killed";

        // A kill's leftover stays until it has been quiet a minute; count each round's afresh.
        const auto leftovers = TestSupport::TemporaryFilesIn(dir);
        if (!leftovers.empty()) ++tornCandidates;
        for (const std::string& name : leftovers) fs::remove(dir / name);

        JsonDataSerializer serializer;
        const auto loaded = serializer.Load<TikoRecipeProgressModel>(file);
        ASSERT_TRUE(loaded.has_value()) << "the progress file was lost or torn";
        const int count = loaded->UnlockedRecipeCount();
        ASSERT_GE(count, discovered) << "progress went backwards";
        ASSERT_EQ(ReadText(file), ExpectedText(count));
        discovered = count;
    }
    EXPECT_GT(discovered, kSeeded) << "the child never got a save through";
    EXPECT_FALSE(fs::exists(dir / "tikoRecipes.json.corrupt"));
    RecordProperty("kills_inside_a_save", tornCandidates);
}

}  // namespace
