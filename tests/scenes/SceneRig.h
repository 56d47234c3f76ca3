#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/VEngine.h"
#include "food/TikoFoodGameController.h"
#include "food/recipes/TikoFoodRecipeSystem.h"
#include "icecream/ZeliGameController.h"
#include "platform/App.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SimulatedAudioDevice.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "platform/ui/UIRect.h"
#include "scenes/GameScenes.h"
#include "support/ScratchFolder.h"

namespace SceneTest {

using Platform::Node;
using Platform::Vec2;

inline constexpr float kDt = 1.0f / 32;

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The real registered scenes on the 1136 x 640 screen (or another, reopened), with the baked assets, a
/// scratch data folder and a simulated sound device; touches go through the app's input queue and the event
/// system.
class SceneRig : public ::testing::Test {
  protected:
    SceneRig() {
        Platform::Log::SetEcho(false);
        auto device = std::make_unique<Platform::SimulatedAudioDevice>();
        sound = device.get();
        Platform::Audio::SetDevice(std::move(device));
        Reopen(1136, 640, 160);
    }
    ~SceneRig() override {
        app.reset();
        Platform::Audio::SetDevice(nullptr);
        Platform::Resources::UnloadAll();
        Platform::Log::SetEcho(true);
        Scenes::SetLaunchOptions({});
    }

    /// The app made afresh on a screen of that size and density, with the same data folder.
    void Reopen(int width, int height, float dpi) {
        app.reset();
        const char* baked = std::getenv("ICECREAM_ASSETS");
        app = std::make_unique<Platform::App>(Platform::AppSettings{.screenWidth = width,
                                                                    .screenHeight = height,
                                                                    .dpi = dpi,
                                                                    .dataDir = data.Path(),
                                                                    .assetDir = baked ? baked : ""});
        Scenes::RegisterScenes(app->Scenes());
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Step(kDt);
    }
    /// Frames until done() holds; false when it never does within limit frames.
    bool Until(const std::function<bool()>& done, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    /// Loads a scene at once and lets it settle for a few frames.
    void Load(const std::string& scene, int frames = 2) {
        ASSERT_TRUE(app->Scenes().LoadSceneNow(scene));
        Frames(frames);
    }
    /// The "Game" scene started in a mode, as the command line would.
    void StartGame(const std::string& mode, int frames) {
        Scenes::SetLaunchOptions({.mode = mode});
        Load("Game", frames);
    }

    template <class T>
    T* Find(bool includeInactive = false) const {
        return app->GetWorld().FindComponent<T>(includeInactive);
    }
    Node& Named(const std::string& name) const {
        Node* n = app->GetWorld().FindDeep(name);
        EXPECT_NE(n, nullptr) << name;
        return *n;
    }
    Tiko::Food::TikoFoodRecipeSystem& Recipes() const {
        return *Velto::VEngine::Instance()->GetSystem<Tiko::Food::TikoFoodRecipeSystem>();
    }

    // --- the finger
    /// The middle of a UI node, or of a world object as the main camera shows it.
    static Vec2 ScreenOf(const Node& n) {
        if (const auto* rect = n.Rect()) {
            const auto c = rect->WorldCorners();
            return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        }
        const Platform::Vec3 s = Platform::Camera::Main()->WorldToScreenPoint(n.Position());
        return {s.x, s.y};
    }
    /// A world point as the food game's render camera shows it.
    Vec2 Screen(Vec2 world) const {
        const auto* gc = Find<Tiko::Food::TikoFoodGameController>();
        const auto p = gc->renderCamera->WorldToScreenPoint({world.x, world.y, 0});
        return {p.x, p.y};
    }
    void TapAt(Vec2 screen, int finger = 0) {
        app->QueuePointerDown(finger, screen);
        app->QueuePointerUp(finger, screen);
        Frames(1);
    }
    void Tap(const Node& n) { TapAt(ScreenOf(n)); }
    void TapWorld(Vec2 world) { TapAt(Screen(world)); }
    /// Presses at world point from, slides to to over `frames` frames (a move each) and lifts.
    void Slide(Vec2 from, Vec2 to, int frames) {
        app->QueuePointerDown(0, Screen(from));
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            app->QueuePointerMove(0, Screen(Vec2::Lerp(from, to, static_cast<float>(i) / frames)));
            Frames(1);
        }
        app->QueuePointerUp(0, Screen(to));
        Frames(1);
    }

    TestSupport::ScratchFolder data;
    std::unique_ptr<Platform::App> app;
    Platform::SimulatedAudioDevice* sound = nullptr;
};

/// The "Game" scene's controller and what its tests read through it.
class IceCreamRig : public SceneRig {
  protected:
    Tiko::IceCream::ZeliGameController& Gc() const { return *Find<Tiko::IceCream::ZeliGameController>(); }
    std::vector<std::string> Chosen() const {
        std::vector<std::string> ids;
        for (const auto& m : Gc().SelectedCreamIngreds) ids.push_back(m.Id);
        return ids;
    }
};

}  // namespace SceneTest
