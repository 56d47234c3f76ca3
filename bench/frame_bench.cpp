// The real game's frames: each page of the "Game" scene, the menu and the kitchen, reached
// as a player would reach them and then stepped in steady state. Reports the update of one frame, the
// heap allocations it makes (counted by the replaced operator new below) and the software-rendered
// 1920 x 1080 frame; and the change from the menu to the game, first frame included.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <random>
#include <string>

#include "icecream/ZeliGameController.h"
#include "platform/App.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/scene/World.h"
#include "scenes/GameScenes.h"

#ifdef ICECREAM_FRAME_RENDER
#include "platform/sdl/SdlOffscreen.h"
#include "platform/sdl/SdlRenderer.h"
#endif

// Every heap allocation of the process goes through these, so a frame's count is exact.
namespace {
std::atomic<long> gAllocations{0};

void* Allocate(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    const std::size_t rounded = size == 0 ? a : (size + a - 1) / a * a;  // aligned_alloc wants a multiple
    if (void* p = std::aligned_alloc(a, rounded)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr float kDt = 1.0f / 60;
// Ten seconds of play before measuring: entrances, page turns and first hints are over by then.
constexpr int kSettleFrames = 600;

/// One run of the game as the command line starts it headless: the registered scenes, the baked
/// assets, an empty data folder and game time as the clock.
class Game {
  public:
    explicit Game(const std::string& mode) {
        Platform::Log::SetEcho(false);
        std::random_device rd;
        _data = std::filesystem::temp_directory_path() / ("icecream-frame-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(_data);
        Scenes::SetLaunchOptions({.mode = mode});
        _app = std::make_unique<Platform::App>(Platform::AppSettings{.screenWidth = kWidth,
                                                                     .screenHeight = kHeight,
                                                                     .dataDir = _data,
                                                                     .assetDir = ICECREAM_BAKED_ASSETS});
        Platform::Clock::SetOverride([app = _app.get()] { return app->Time() * 1000.0; });
        Scenes::RegisterScenes(_app->Scenes());
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game() {
        Platform::Clock::SetOverride(nullptr);
        _app.reset();
        Platform::Resources::UnloadAll();
        Scenes::SetLaunchOptions({});
        Platform::Log::SetEcho(true);
        std::error_code ec;
        std::filesystem::remove_all(_data, ec);
    }

    bool Load(const std::string& scene) { return _app->Scenes().LoadSceneNow(scene); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _app->Step(kDt);
    }
    Platform::App& App() { return *_app; }
    Tiko::IceCream::ZeliGameController* Controller() {
        return _app->GetWorld().FindComponent<Tiko::IceCream::ZeliGameController>();
    }

  private:
    std::filesystem::path _data;
    std::unique_ptr<Platform::App> _app;
};

/// Where a benchmark starts: a scene, the mode it is launched in and what the player did there.
struct Place {
    const char* scene;
    const char* mode;
    std::function<bool(Game&)> reach;
};

bool Nothing(Game&) {
    return true;
}

// The first page with a flavour chosen, so the bowl is mixing.
bool Mixing(Game& g) {
    auto* gc = g.Controller();
    if (!gc) return false;
    gc->SelectCreamIngred("mango", Platform::Resources::LoadSprite("ingreds_cream/mango"));
    return gc->CurPage() == 0;
}

bool Freezing(Game& g) {
    auto* gc = g.Controller();
    if (!gc) return false;
    gc->SelectCreamIngred("mango", Platform::Resources::LoadSprite("ingreds_cream/mango"));
    gc->NextPage();
    g.Frames(1);
    return gc->CurPage() == 1;
}

const Place kMenu{"Menu", "", Nothing};
const Place kMixing{"Game", "make", Mixing};
const Place kFreezing{"Game", "make", Freezing};
const Place kDecorate{"Game", "decorate", Nothing};
const Place kKitchen{"Kitchen", "", Nothing};

bool Reach(Game& g, const Place& place, benchmark::State& state) {
    if (!g.Load(place.scene)) {
        state.SkipWithError("the scene did not load");
        return false;
    }
    g.Frames(2);
    if (!place.reach(g)) {
        state.SkipWithError("the page was not reached");
        return false;
    }
    g.Frames(kSettleFrames);
    return true;
}

// One frame's update of the whole scene (input, starts, updates, destruction, scene loads) with the
// renderer left out; drawing is measured on its own below.
void BM_Update(benchmark::State& state, const Place& place) {
    Game g(place.mode);
    if (!Reach(g, place, state)) return;
    long allocating = 0;
    const long before = gAllocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        const long at = gAllocations.load(std::memory_order_relaxed);
        g.App().Step(kDt);
        allocating += gAllocations.load(std::memory_order_relaxed) != at;
    }
    const long allocations = gAllocations.load(std::memory_order_relaxed) - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["frames_allocating"] =
        benchmark::Counter(static_cast<double>(allocating), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_Update, Menu, kMenu)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Update, GameMixing, kMixing)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Update, GameFreezing, kFreezing)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Update, GameDecorate, kDecorate)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Update, Kitchen, kKitchen)->Unit(benchmark::kMicrosecond);

#ifdef ICECREAM_FRAME_RENDER
// The same places drawn offscreen at 1080p by the software renderer the headless runs use.
void BM_Render1080p(benchmark::State& state, const Place& place) {
    Game g(place.mode);
    auto surface = Platform::Sdl::SdlOffscreen::Create(kWidth, kHeight);
    if (!surface) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    auto renderer = surface->CreateRenderer();
    if (!Reach(g, place, state)) return;
    renderer->Render(g.App().GetWorld());  // pictures cached at their drawn sizes
    const long before = gAllocations.load(std::memory_order_relaxed);
    for (auto _ : state) renderer->Render(g.App().GetWorld());
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(gAllocations.load(std::memory_order_relaxed) - before),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_Render1080p, Menu, kMenu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Render1080p, GameMixing, kMixing)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Render1080p, GameFreezing, kFreezing)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Render1080p, GameDecorate, kDecorate)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Render1080p, Kitchen, kKitchen)->Unit(benchmark::kMillisecond);
#endif

// From the settled menu to the game's first frame: the scene change, the first update and, with
// the SDL backend, the first drawn frame. The menu is loaded again untimed between changes.
void BM_MenuToGame(benchmark::State& state) {
    Game g("make");
#ifdef ICECREAM_FRAME_RENDER
    auto surface = Platform::Sdl::SdlOffscreen::Create(kWidth, kHeight);
    auto renderer = surface ? surface->CreateRenderer() : nullptr;
#endif
    for (auto _ : state) {
        state.PauseTiming();
        if (!g.Load("Menu")) {
            state.SkipWithError("the menu did not load");
            return;
        }
        g.Frames(120);
        state.ResumeTiming();
        if (!g.Load("Game")) {
            state.SkipWithError("the game did not load");
            return;
        }
        g.App().Step(kDt);
#ifdef ICECREAM_FRAME_RENDER
        if (renderer) renderer->Render(g.App().GetWorld());
#endif
    }
}
BENCHMARK(BM_MenuToGame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
