// One offscreen 1920 x 1080 frame of a busy scene: 500 sprites and 200 live particles, drawn by the
// software renderer the headless runs use (a window's accelerated renderer is faster still). The
// argument turns rotation of the sprites off (0) or on (1).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>

#include "platform/App.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlOffscreen.h"
#include "platform/sdl/SdlPng.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTexture.h"

namespace {

void BM_OffscreenFrame1080p(benchmark::State& state) {
    Platform::App app(
        Platform::AppSettings{.screenWidth = 1920, .screenHeight = 1080, .assetDir = ICECREAM_BAKED_ASSETS});
    auto surface = Platform::Sdl::SdlOffscreen::Create(1920, 1080);
    if (!surface) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    auto renderer = surface->CreateRenderer();
    Platform::Sdl::SdlRenderer* sdl = renderer.get();
    app.SetRenderer(std::move(renderer));

    auto& world = app.GetWorld();
    auto& cam = world.CreateRoot("camera");
    cam.SetPosition({0, 0, -10});
    cam.AddComponent<Platform::Camera>().orthographicSize = 7.5f;
    const char* pictures[] = {"intro/logo_left", "intro/logo_right", "ui/loading/character_1",
                              "ui/loading/character_3"};
    unsigned seed = 12345;
    auto rnd = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 500; ++i) {
        auto& n = world.CreateRoot("sprite");
        n.SetPosition({rnd() * 26 - 13, rnd() * 14 - 7, 0});
        n.SetLocalRotation(state.range(0) ? rnd() * 40 - 20 : 0);
        // Game-sized pieces: about one to two world units across (70 to 150 pixels at 1080p).
        const float k = 0.15f + rnd() * 0.2f;
        n.SetLocalScale({k, k, 1});
        auto& sr = n.AddComponent<Platform::SpriteRenderer>();
        sr.sprite = Platform::Resources::LoadSprite(pictures[i % 4]);
        sr.sortingOrder = i % 7;
        if (i % 5 == 0) sr.color.a = 0.7f;  // a few fading ones
    }
    auto& fx = world.CreateRoot("sparkles");
    auto& ps = fx.AddComponent<Platform::ParticleSystem>();
    ps.sprite = Platform::Resources::LoadSprite("ui/loading/character_2");
    ps.maxParticles = 200;
    ps.bursts = {{0, 200}};
    ps.startLifetimeMin = ps.startLifetimeMax = 1000;
    ps.startSpeedMin = 0.5f;
    ps.startSpeedMax = 3;
    ps.sortingOrder = 10;
    ps.Play();
    for (int i = 0; i < 10; ++i) app.Step(1.0f / 60);
    state.counters["particles"] = static_cast<double>(ps.Particles().size());

    for (auto _ : state) sdl->Render(world);
}
BENCHMARK(BM_OffscreenFrame1080p)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Food being eaten at 1080p: a full-screen background, a food of six pictures about three units across
// that show only outside masks, and the argument's number of bites over it (turned and scaled as taps
// leave them). Without bites this is the plain cost of those seven pictures.
void BM_BittenFood1080p(benchmark::State& state) {
    Platform::App app(
        Platform::AppSettings{.screenWidth = 1920, .screenHeight = 1080, .assetDir = ICECREAM_BAKED_ASSETS});
    auto surface = Platform::Sdl::SdlOffscreen::Create(1920, 1080);
    if (!surface) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    auto renderer = surface->CreateRenderer();
    Platform::Sdl::SdlRenderer* sdl = renderer.get();
    app.SetRenderer(std::move(renderer));

    auto& world = app.GetWorld();
    auto& cam = world.CreateRoot("camera");
    cam.SetPosition({0, 0, -10});
    cam.AddComponent<Platform::Camera>().orthographicSize = 7.5f;
    auto& bg = world.CreateRoot("background");
    bg.AddComponent<Platform::SpriteRenderer>().sprite = Platform::Resources::LoadSprite("game/background");
    auto& food = world.CreateRoot("food");
    const char* pieces[] = {"mixing/bowl_back", "mixing/liquid_cream", "mixing/stir_2",
                            "mixing/stir_4",    "mixing/bowl_front",   "mixing/cream"};
    for (int i = 0; i < 6; ++i) {
        auto& n = food.CreateChild("piece");
        n.SetLocalPosition({static_cast<float>(i % 3) - 1.0f, static_cast<float>(i / 3) - 0.5f, 0});
        auto& sr = n.AddComponent<Platform::SpriteRenderer>();
        sr.sprite = Platform::Resources::LoadSprite(pieces[i]);
        sr.sortingOrder = 1 + i;
        sr.maskInteraction = Platform::MaskInteraction::VisibleOutsideMask;
    }
    auto& bites = food.CreateChild("bites");
    for (int i = 0; i < state.range(0); ++i) {
        auto& n = bites.CreateChild("bite");
        n.SetLocalPosition(
            {static_cast<float>(i % 5) * 0.6f - 1.2f, static_cast<float>(i / 5) * 0.5f - 1, 0});
        n.SetLocalRotation(static_cast<float>(i) * 47.0f);
        n.SetLocalScale(
            {0.8f + 0.05f * static_cast<float>(i % 4), 0.8f + 0.05f * static_cast<float>(i % 4), 1});
        n.AddComponent<Platform::SpriteMask>().sprite = Platform::Resources::LoadSprite("food/bite");
    }
    app.Step(1.0f / 60);
    for (auto _ : state) sdl->Render(world);
}
BENCHMARK(BM_BittenFood1080p)->Arg(0)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// The downscaler on the largest picture a screen shows whole, the 2048 x 960 intro background,
// reduced to the argument's percentage (55: a phone's 1136-wide frame; 30: a small window).
void BM_ReduceIntroBackground(benchmark::State& state) {
    SDL_Surface* source = Platform::Sdl::LoadPng(ICECREAM_BAKED_ASSETS "/intro/background.png");
    if (!source) {
        state.SkipWithError("intro/background.png is not baked");
        return;
    }
    const int w = static_cast<int>(source->w * state.range(0) / 100);
    const int h = static_cast<int>(source->h * state.range(0) / 100);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_BGRA32);
    for (auto _ : state) benchmark::DoNotOptimize(Platform::Sdl::ReduceInto(*source, *out));
    SDL_FreeSurface(out);
    SDL_FreeSurface(source);
}
BENCHMARK(BM_ReduceIntroBackground)->Arg(55)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
