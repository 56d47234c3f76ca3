#include <gtest/gtest.h>

#ifdef ICECREAM_HAVE_SDL
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/VCoreExt.h"
#include "core/VEngine.h"
#include "food/TikoFoodGameToppingTargetItem.h"
#include "locale/TikoSettings.h"
#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/scene/Node.h"
#include "platform/sdl/SdlOffscreen.h"
#include "platform/sdl/SdlRenderer.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneKit.h"
#include "shell/TikoSceneLoader.h"
#include "support/ScratchFolder.h"

namespace {

constexpr float kDt = 1.0f / 60;
// Past the loader's fade out (half a second) and the new scene's first moves.
constexpr int kSettleFrames = 45;
// Changes before the counts are taken as the baseline: caches fill, the allocator finds its size.
constexpr int kWarmUp = 12;

/// Scene changes a test makes; scripts/soak.sh asks for many more through ICECREAM_SOAK_CHANGES.
int ChangeCount() {
    const char* n = std::getenv("ICECREAM_SOAK_CHANGES");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 50;
}

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Under AddressSanitizer freed memory waits in quarantine, so resident memory only says something
// when the quarantine is off (scripts/soak.sh turns it off).
bool ResidentMemoryMeansSomething() {
#if defined(__SANITIZE_ADDRESS__)
    const char* o = std::getenv("ASAN_OPTIONS");
    return o && std::strstr(o, "quarantine_size_mb=0");
#else
    return true;
#endif
}

/// What a scene leaves behind when it goes: nodes, pooled objects, and callbacks on what outlives it.
struct Counts {
    long nodes = 0;
    std::size_t roots = 0;
    std::size_t subscriptions = 0;
    long pooledEffects = 0;
    long pooledToppings = 0;
    bool operator==(const Counts&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Counts& c) {
    return os << c.nodes << " nodes, " << c.roots << " roots, " << c.subscriptions << " subscriptions, "
              << c.pooledEffects << " pooled effects, " << c.pooledToppings << " pooled toppings";
}

}  // namespace

// Scene after scene through the scene loader, each scene of the game loaded twice in a row (the
// second a restart), for many rounds: after every change the nodes, the roots, the objects of the
// effect and topping pools and the callbacks on app-wide events are what they were the first time that
// scene was loaded, and resident memory does not grow after the warm-up.
TEST(Soak, SceneChangesLeaveNothingBehind) {
    const char* baked = std::getenv("ICECREAM_ASSETS");
    ASSERT_NE(baked, nullptr) << "run through ctest, which points ICECREAM_ASSETS at the baked assets";
    Platform::Log::SetEcho(false);
    TestSupport::ScratchFolder data;
    auto offscreen = Platform::Sdl::SdlOffscreen::Create(320, 180);
    ASSERT_NE(offscreen, nullptr);
    auto app = std::make_unique<Platform::App>(Platform::AppSettings{
        .screenWidth = 320, .screenHeight = 180, .dataDir = data.Path(), .assetDir = baked});
    app->SetRenderer(offscreen->CreateRenderer());
    Scenes::RegisterScenes(app->Scenes());
    app->Boot();
    for (int i = 0; i < kSettleFrames; ++i) app->Step(kDt);
    Velto::VEngine* engine = Velto::VEngine::Instance();
    ASSERT_NE(engine, nullptr);
    auto* loader = engine->GetSystem<Tiko::TikoSceneLoader>(false);
    ASSERT_NE(loader, nullptr);
    auto* settings = engine->GetSystem<Tiko::TikoSettings>(false);

    std::vector<std::string> order;
    for (int i = 0; i < app->Scenes().SceneCount(); ++i)
        for (int twice = 0; twice < 2; ++twice) order.push_back(*app->Scenes().NameOf(i));

    const auto count = [&] {
        Counts c;
        c.nodes = Platform::Node::LiveCount();
        c.roots = app->GetWorld().Roots().size();
        c.subscriptions = app->OnPause.Count() + app->OnPreUpdate.Count() + app->OnPointerDelivered.Count() +
                          app->Scenes().OnSceneLoaded.Count() + engine->OnChangeScene.Count() +
                          engine->OnStarted.Count() + engine->OnScreenSizeChanged.Count();
        if (settings) c.subscriptions += settings->OnChangeSfx.Count() + settings->OnChangeBgm.Count();
        c.pooledEffects = Scenes::PooledEffectCount();
        c.pooledToppings = Tiko::Food::TikoFoodGameToppingTargetItem::LiveCount();
        return c;
    };

    std::map<std::string, Counts> baseline;
    long residentAfterWarmUp = 0, residentMost = 0;
    const int changes = ChangeCount();
    for (int change = 0; change < changes; ++change) {
        const std::string scene = order[static_cast<std::size_t>(change) % order.size()];
        const int before = app->Scenes().ActiveScene().handle;
        Velto::VCoreExt::LoadScene(*loader, scene);
        int frames = 0;
        while (app->Scenes().ActiveScene().handle == before && frames < 600) app->Step(kDt), ++frames;
        ASSERT_NE(app->Scenes().ActiveScene().handle, before) << "change " << change << " to " << scene;
        for (int i = 0; i < kSettleFrames; ++i) app->Step(kDt);

        // A scene may move on by itself (the intro to the menu): count what is showing.
        const std::string showing = app->Scenes().ActiveScene().name;
        const Counts now = count();
        if (change >= kWarmUp) {
            if (!baseline.contains(showing)) baseline[showing] = now;
            EXPECT_EQ(now, baseline[showing]) << "change " << change << " to " << showing;
            if (change == kWarmUp) residentAfterWarmUp = ResidentKiB();
            residentMost = std::max(residentMost, ResidentKiB());
        }
        if (HasFailure()) break;
    }
    // The counts count something: the game's scenes keep effects in their pools.
    EXPECT_TRUE(std::any_of(baseline.begin(), baseline.end(),
                            [](const auto& b) { return b.second.pooledEffects > 0; }));
    std::printf("%d scene changes; resident memory %ld KiB after the warm-up, at most %ld KiB after\n",
                changes, residentAfterWarmUp, residentMost);
    RecordProperty("residentAfterWarmUpKiB", static_cast<int>(residentAfterWarmUp));
    RecordProperty("residentMostKiB", static_cast<int>(residentMost));
    // Flat: what the allocator keeps in hand, never what a leak of a scene per change would add up to.
    if (ResidentMemoryMeansSomething()) {
        EXPECT_LT(residentMost - residentAfterWarmUp, 8 * 1024);
    }

    app.reset();
    Platform::Resources::UnloadAll();
    Platform::Log::SetEcho(true);
}
#endif
