#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "audio/VAudioSystem.h"
#include "audio/VCoreExtAudio.h"
#include "audio/VSfxManager.h"
#include "audio/VSound.h"
#include "core/SceneStarter.h"
#include "core/VEngine.h"
#include "locale/VLocaleSystem.h"
#include "platform/App.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SimulatedAudioDevice.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "support/ScratchFolder.h"
#include "support/SoundFiles.h"

namespace WidgetRig {

using Platform::Node;
using Platform::Vec2;

// A sixteenth of a second adds up exactly, so the frame on which a motion ends is known.
constexpr float kDt = 0.0625f;

/// The "Game" scene of a 1136 x 640 screen at 160 dpi, with the real engine and its audio and locale
/// systems built from templates, a camera, the scene's starter and an overlay canvas whose centre is
/// screen pixel (568, 320). Clips and locale files are written to a scratch asset folder first:
/// "yes" and "no" (a quarter second) and "press" (four seconds); English and French texts.
class WidgetScene : public ::testing::Test {
  protected:
    WidgetScene() {
        Platform::Log::SetEcho(false);
        for (const char* clip : {"yes", "no"}) WriteClip(clip, 0.25f);
        WriteClip("press", 4.0f);
        WriteLocale("en", R"([{"key": "confirm_second_ingred", "value": "Add another flavour?"},
                               {"key": "only_en", "value": "English only"}])");
        WriteLocale("fr", R"([{"key": "confirm_second_ingred", "value": "Encore une saveur ?"}])");

        auto device = std::make_unique<Platform::SimulatedAudioDevice>();
        _device = device.get();
        Platform::Audio::SetDevice(std::move(device));
        app = std::make_unique<Platform::App>(Platform::AppSettings{
            .screenWidth = 1136, .screenHeight = 640, .dpi = 160, .assetDir = _folder.Path()});
        app->Scenes().Register({"Game", [this](Platform::World& w) { BuildScene(w); }});
        app->Boot();
        app->Step(kDt);
    }

    ~WidgetScene() override {
        app.reset();
        Platform::Audio::SetDevice(nullptr);
        Platform::Resources::UnloadAll();
        Platform::Log::SetEcho(true);
    }

    Velto::VEngine& Engine() const { return *Velto::VEngine::Instance(); }
    Velto::Audio::VSfxManager& Sfx() const { return *Velto::VCoreExt::GetSfxManager(Engine()); }
    Velto::VLocaleSystem& Locale() const { return *Engine().GetSystem<Velto::VLocaleSystem>(); }

    /// A rect of size under parent at an anchored position, with an image so that touches hit it.
    static Node& Box(Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
        Node& n = parent.CreateChild(name);
        auto& rect = n.AddComponent<Platform::UIRect>();
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(pos);
        n.AddComponent<Platform::Image>();
        return n;
    }

    /// The screen pixel of a node's rect centre (the canvas is an overlay: world units are pixels).
    static Vec2 ScreenOf(const Node& n) {
        const auto corners = n.Rect()->WorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }

    void Down(Vec2 screen, int id = 0) { app->Events().PointerDown(id, screen); }
    void Move(Vec2 screen, int id = 0) { app->Events().PointerMove(id, screen); }
    void Up(Vec2 screen, int id = 0) { app->Events().PointerUp(id, screen); }
    void Tap(const Node& n) {
        Down(ScreenOf(n));
        Up(ScreenOf(n));
    }

    /// Voices of the audio device now sounding clip.
    int Sounding(std::string_view clip) const {
        int n = 0;
        for (auto& v : _device->Voices()) n += v.id != 0 && v.clip == clip ? 1 : 0;
        return n;
    }

    std::unique_ptr<Platform::App> app;
    Platform::Camera* camera = nullptr;
    Velto::SceneStarter* starter = nullptr;
    Node* canvas = nullptr;

  private:
    void WriteClip(const std::string& name, float seconds) {
        constexpr int kRate = 8000;
        TestSupport::WriteWav(_folder.Path() / "audio" / "sfx" / (name + ".wav"), kRate, 1, 16,
                              static_cast<int>(seconds * kRate));
    }

    void WriteLocale(const std::string& lang, const std::string& texts) {
        std::filesystem::create_directories(_folder.Path() / "locale");
        std::ofstream(_folder.Path() / "locale" / (lang + ".json"))
            << R"({"lang": ")" << lang << R"(", "texts": )" << texts << "}";
    }

    void BuildScene(Platform::World& w) {
        w.CreateRoot("Engine").AddComponent<Velto::VEngine>().m_systemTemplates = {
            {"Audio",
             [](Node& n) {
                 n.AddComponent<Velto::Audio::VAudioSystem>();
                 n.CreateChild("Sfx").AddComponent<Velto::Audio::VSfxManager>().soundTemplate = {
                     "Sound", [](Node& s) {
                         s.AddComponent<Platform::AudioSource>();
                         s.AddComponent<Velto::Audio::VSound>();
                     }};
             }},
            {"Locale", [](Node& n) { n.AddComponent<Velto::VLocaleSystem>().path = "locale"; }},
        };
        Node& cam = w.CreateRoot("Camera");
        cam.SetPosition({0, 0, -10});
        camera = &cam.AddComponent<Platform::Camera>();
        camera->orthographicSize = 5;
        starter = &w.CreateRoot("Starter").AddComponent<Velto::SceneStarter>();
        canvas = &w.CreateRoot("Canvas");
        canvas->AddComponent<Platform::Canvas>();
    }

    TestSupport::ScratchFolder _folder;
    Platform::SimulatedAudioDevice* _device = nullptr;
};

inline ::testing::AssertionResult Near(float actual, float expected, float tolerance = 1e-4f) {
    if (std::abs(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

inline ::testing::AssertionResult Near(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", " << expected.y << ")";
}

}  // namespace WidgetRig
