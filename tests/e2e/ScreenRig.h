#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/MathExtensions.h"
#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/sdl/SdlOffscreen.h"
#include "platform/sdl/SdlRenderer.h"
#include "scenes/GameScenes.h"
#include "support/ScratchFolder.h"

namespace ScreenTest {

inline constexpr float kDt = 1.0f / 60;

struct Device {
    const char* name;
    int width;
    int height;
    float dpi;
};
inline const Device kDevices[] = {
    {"reference", 1136, 640, 0}, {"phone", 2340, 1080, 420}, {"tablet", 2048, 1536, 264}};

/// The real registered scenes with the baked assets and a scratch data folder, drawn into an offscreen
/// picture. ICECREAM_SHOT_DIR, when set, is where the pictures are kept for a look.
class ScreenRig : public ::testing::Test {
  protected:
    // Scatter, bite shapes and shakes draw random numbers: a fixed seed makes every run the same picture
    // (a fixture may seed again in its own SetUp).
    ScreenRig() { Velto::MathExtensions::Seed(1); }
    /// Makes the app on a screen of that size; fails the test when there is no picture to draw into.
    void Open(int width, int height, float dpi) {
        const char* baked = std::getenv("ICECREAM_ASSETS");
        ASSERT_NE(baked, nullptr) << "run through ctest, which points ICECREAM_ASSETS at the baked assets";
        Platform::Log::SetEcho(false);
        offscreen = Platform::Sdl::SdlOffscreen::Create(width, height);
        ASSERT_NE(offscreen, nullptr);
        app = std::make_unique<Platform::App>(Platform::AppSettings{.screenWidth = width,
                                                                    .screenHeight = height,
                                                                    .dpi = dpi,
                                                                    .dataDir = data.Path(),
                                                                    .assetDir = baked});
        auto renderer = offscreen->CreateRenderer();
        sdl = renderer.get();
        app->SetRenderer(std::move(renderer));
        Scenes::RegisterScenes(app->Scenes());
    }
    void TearDown() override {
        app.reset();
        Platform::Resources::UnloadAll();
        Platform::Log::SetEcho(true);
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) app->Step(kDt);
    }
    /// Where a picture of that name goes.
    std::filesystem::path ShotFile(const std::string& name) const {
        const char* dir = std::getenv("ICECREAM_SHOT_DIR");
        return (dir ? std::filesystem::path(dir) : data.Path()) / name;
    }

    TestSupport::ScratchFolder data;
    std::unique_ptr<Platform::Sdl::SdlOffscreen> offscreen;
    std::unique_ptr<Platform::App> app;
    Platform::Sdl::SdlRenderer* sdl = nullptr;
};

}  // namespace ScreenTest
