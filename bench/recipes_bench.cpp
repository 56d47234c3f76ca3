/*
 * Times looking up, recording, saving and loading recipe discoveries against a large generated
 * catalogue. Apart from the record-to-text case, which fills a progress model directly, the
 * benchmarks build their system with MakeSystem before the timed loop, so setup is not measured.
 * MakeSystem points the process at one temporary data folder shared by the whole run, fills the
 * catalogue, initialises the system and then plays in the discoveries. The progress file can
 * outlive one benchmark, so it is deleted before each new system is initialised.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/JsonDataSerializer.h"
#include "food/recipes/TikoFoodRecipeSystem.h"
#include "platform/base/Log.h"
#include "platform/io/Storage.h"

namespace fs = std::filesystem;
using namespace Tiko::Food;

namespace {

constexpr int kRecipes = 10000;
constexpr int kIngreds = 200;
constexpr int kDiscoveries = 1000;

// Pads to five digits, so ("ingred", 1) gives ingred_00001, the form the no-match benchmark spells
// out; text past 31 characters would be cut.
std::string Numbered(const char* prefix, int i) {
    char id[32];
    std::snprintf(id, sizeof id, "%s_%05d", prefix, i);
    return id;
}

/// A temporary persistent data folder for the whole run, removed at exit.
struct DataFolder {
    fs::path dir;
    DataFolder() {
        Platform::Log::SetEcho(false);
        // The random suffix keeps runs going on at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("recipes-bench-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        Platform::SetPersistentDataPath(dir);
    }
    ~DataFolder() {
        // Taking an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void EnsureDataFolder() {
    // Built on the first call only and destroyed at normal exit, so later systems reuse the
    // folder.
    static DataFolder folder;
}

/// 10,000 recipes of one or two of 200 ingredients (some earned along the way), and a progress of
/// 1,000 discoveries, the last 100 of them still new.
std::unique_ptr<TikoFoodRecipeSystem> MakeSystem(int discoveries) {
    EnsureDataFolder();
    auto system = std::make_unique<TikoFoodRecipeSystem>();
    for (int i = 0; i < kIngreds; ++i)
        system->ingreds.push_back({Numbered("ingred", i), "", i % 10 == 0 ? i * 5 : 0});
    for (int i = 0; i < kIngreds && static_cast<int>(system->combos.size()) < kRecipes; ++i) {
        system->combos.push_back({Numbered("recipe", i), "", {Numbered("ingred", i)}});
    }
    // Pairs with j > i never repeat a combination. 200 ingredients allow 19,900 pairs, so the size
    // checks stop at 9,800, after the 200 single-ingredient recipes; the last is ingred_00057 with
    // ingred_00110.
    for (int i = 0; i < kIngreds && static_cast<int>(system->combos.size()) < kRecipes; ++i) {
        for (int j = i + 1; j < kIngreds && static_cast<int>(system->combos.size()) < kRecipes; ++j) {
            system->combos.push_back({Numbered("recipe", static_cast<int>(system->combos.size())),
                                      "",
                                      {Numbered("ingred", i), Numbered("ingred", j)}});
        }
    }
    std::error_code ec;
    fs::remove(system->ProgressPath(), ec);
    system->InitSystem();
    // Every seventh recipe spreads the discoveries over the catalogue: 1,000 of them reach index
    // 6,993. More than 1,429 would index past the 10,000 recipes.
    for (int i = 0; i < discoveries; ++i)
        system->SaveNewRecipe(system->combos[static_cast<std::size_t>(i * 7)].id);
    std::vector<std::string> seen;
    for (int i = 0; i < discoveries - 100; ++i)
        seen.push_back(system->combos[static_cast<std::size_t>(i * 7)].id);
    system->UnNewRecipes(seen);
    return system;
}

void BM_TryUnlockRecipe_NoMatch(benchmark::State& state) {
    auto system = MakeSystem(kDiscoveries);
    // The first id is a real ingredient and the second appears in no recipe.
    const std::vector<std::string> chosen = {"ingred_00001", "no_such_ingred"};
    for (auto _ : state) benchmark::DoNotOptimize(system->TryUnlockRecipe(chosen));
}
BENCHMARK(BM_TryUnlockRecipe_NoMatch);

// The whole of a finished mix: scan to the last recipe of the catalogue, record it, save 1,000 discoveries.
void BM_TryUnlockRecipe_LastRecipeAndSave(benchmark::State& state) {
    auto system = MakeSystem(kDiscoveries);
    // Recipe 9,999 is not among the discoveries MakeSystem recorded, which stop at 6,993.
    const std::vector<std::string> chosen = system->combos.back().ingredIds;
    for (auto _ : state) benchmark::DoNotOptimize(system->TryUnlockRecipe(chosen));
}
BENCHMARK(BM_TryUnlockRecipe_LastRecipeAndSave)->Unit(benchmark::kMicrosecond);

void BM_GetAllProgressRecipes(benchmark::State& state) {
    auto system = MakeSystem(kDiscoveries);
    for (auto _ : state) benchmark::DoNotOptimize(system->GetAllProgressRecipes());
}
BENCHMARK(BM_GetAllProgressRecipes)->Unit(benchmark::kMicrosecond);

// One save of 1,000 discoveries, synced to disk.
void BM_SaveProgress_1000Discoveries(benchmark::State& state) {
    auto system = MakeSystem(kDiscoveries);
    for (auto _ : state) benchmark::DoNotOptimize(system->SaveProgress());
}
BENCHMARK(BM_SaveProgress_1000Discoveries)->Unit(benchmark::kMicrosecond);

// The same save without the disk: record to text.
void BM_ProgressText_1000Discoveries(benchmark::State& state) {
    // Uses the same ids and the same 900/100 split of the last flag as MakeSystem, but needs no
    // system or folder.
    TikoRecipeProgressModel progress;
    for (int i = 0; i < kDiscoveries; ++i)
        progress.recipes.emplace_back(Numbered("recipe", i * 7), true, i >= 900);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Velto::Serialization::ToText(progress));
    }
}
BENCHMARK(BM_ProgressText_1000Discoveries)->Unit(benchmark::kMicrosecond);

void BM_LoadProgress_1000Discoveries(benchmark::State& state) {
    auto system = MakeSystem(kDiscoveries);
    // Writes the file explicitly, so the loop has a current one to read.
    system->SaveProgress();
    Velto::Serialization::JsonDataSerializer serializer;
    for (auto _ : state)
        benchmark::DoNotOptimize(serializer.Load<TikoRecipeProgressModel>(system->ProgressPath()));
}
BENCHMARK(BM_LoadProgress_1000Discoveries)->Unit(benchmark::kMicrosecond);

}  // namespace
