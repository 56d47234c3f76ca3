#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/SceneStarter.h"
#include "core/VEngine.h"
#include "input/VTappableUI.h"
#include "locale/VLocaleSystem.h"
#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/net/UrlOpener.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UIRect.h"
#include "scenes/ParentalGateTemplate.h"
#include "scenes/ShellSystemsTemplate.h"
#include "shell/TikoLinks.h"
#include "support/ScratchFolder.h"
#include "ui/TikoParentalGate.h"

namespace LinksRig {

using Platform::Node;
using Platform::Vec2;

// A sixteenth of a second adds up exactly, so the frame on which a motion ends is known.
constexpr float kDt = 0.0625f;

/// Links with a review page, a privacy policy and three apps; no promotion server.
inline const char* const kFixtureLinks = R"({
  "privacyPolicy": "https://example.org/privacy",
  "rateUs": {"ios": "https://example.org/rate/ios", "google": "https://example.org/rate/google",
             "amazon": "https://example.org/rate/amazon"},
  "apps": [
    {"id": "a", "desc": "Apple pie", "icon": "ui/promo/icon_placeholder",
     "iosUrl": "https://example.org/ios/a", "googleUrl": "https://example.org/google/a",
     "amazonUrl": "https://example.org/amazon/a"},
    {"id": "b", "desc": "Biscuits", "amazonUrl": "https://example.org/amazon/b"},
    {"id": "c", "desc": "Cupcakes", "amazonUrl": "https://example.org/amazon/c"}
  ],
  "promoServer": {"baseUrl": "", "modelName": "model.json"}
})";

/// A scene of a 1136 x 640 screen (the canvas reference size, so one UI unit is one pixel) over the baked
/// assets, with an engine holding the real locale system, the links read from `links.json` in a scratch
/// folder, and the parental gate; a camera, a scene starter and an overlay canvas. Tests write the links
/// with WriteLinks before calling Boot.
class LinksScene : public ::testing::Test {
  protected:
    LinksScene() {
        Platform::Log::SetEcho(false);
        const char* baked = std::getenv("ICECREAM_ASSETS");
        assets = baked ? baked : "";
        Platform::Screen::SetPlatform(Platform::PlatformId::Android);
    }

    ~LinksScene() override {
        app.reset();
        Platform::Resources::UnloadAll();
        Platform::Screen::SetPlatform(Platform::PlatformId::Desktop);
        Platform::Log::SetEcho(true);
    }

    void WriteLinks(const std::string& text) { std::ofstream(LinksFile()) << text; }
    std::filesystem::path LinksFile() const { return _data.Path() / "links.json"; }

    /// Starts the scene; `build` adds the widgets under test to the canvas.
    void Boot(std::function<void(Node& canvas)> build = {}) {
        ASSERT_FALSE(assets.empty()) << "run through ctest, which points ICECREAM_ASSETS at the baked assets";
        app = std::make_unique<Platform::App>(Platform::AppSettings{.screenWidth = 1136,
                                                                    .screenHeight = 640,
                                                                    .dpi = 160,
                                                                    .dataDir = _data.Path(),
                                                                    .assetDir = assets});
        app->Scenes().Register({"Menu", [this, build](Platform::World& w) {
                                    BuildScene(w);
                                    if (build) build(*canvas);
                                }});
        app->Boot();
        app->Step(kDt);
    }

    Velto::VEngine& Engine() const { return *Velto::VEngine::Instance(); }
    Tiko::TikoParentalGate& Gate() const { return *Engine().GetSystem<Tiko::TikoParentalGate>(); }
    Node& GateNode(const std::string& name) const { return *Gate().GetNode().FindDeep(name); }

    /// The screen pixel of a node's rect centre.
    static Vec2 ScreenOf(const Node& n) {
        const auto corners = n.Rect()->WorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    void Tap(Vec2 screen) {
        app->Events().PointerDown(0, screen);
        app->Events().PointerUp(0, screen);
    }
    void Tap(const Node& n) { Tap(ScreenOf(n)); }

    /// Types digits on the gate's keypad with the finger, wherever their keys stand now, and hands them
    /// in with the tick.
    void TypeOnGate(const std::string& digits, bool handIn = true) {
        for (char d : digits) Tap(GateNode(std::string("Key") + d));
        if (handIn) Tap(GateNode("KeyOk"));
    }
    std::string RightAnswer() const { return std::to_string(Gate().FactorA() * Gate().FactorB()); }
    /// An answer that is not the right one.
    std::string WrongAnswer() const { return std::to_string(Gate().FactorA() * Gate().FactorB() + 1); }

    /// Addresses the headless URL opener was asked to open since the test began.
    std::vector<std::string> Opened() const {
        const auto& all = Platform::UrlOpener::Opened();
        return {all.begin() + static_cast<std::ptrdiff_t>(_openedBefore), all.end()};
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) app->Step(kDt);
    }

    std::string assets;
    std::unique_ptr<Platform::App> app;
    Platform::Camera* camera = nullptr;
    Velto::SceneStarter* starter = nullptr;
    Node* canvas = nullptr;

  private:
    void BuildScene(Platform::World& w) {
        const std::filesystem::path file = LinksFile();
        w.CreateRoot("Engine").AddComponent<Velto::VEngine>().m_systemTemplates = {
            {"Locale", [](Node& n) { n.AddComponent<Velto::VLocaleSystem>(); }},
            {"TikoLinks", [file](Node& n) { n.AddComponent<Tiko::TikoLinks>().file = file; }},
            Scenes::ParentalGateTemplate(),
        };
        Node& cam = w.CreateRoot("Camera");
        cam.SetPosition({0, 0, -10});
        camera = &cam.AddComponent<Platform::Camera>();
        camera->orthographicSize = 5;
        starter = &w.CreateRoot("Starter").AddComponent<Velto::SceneStarter>();
        canvas = &w.CreateRoot("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        canvas->AddComponent<Platform::CanvasScaler>();
    }

    TestSupport::ScratchFolder _data;
    std::size_t _openedBefore = Platform::UrlOpener::Opened().size();
};

}  // namespace LinksRig
