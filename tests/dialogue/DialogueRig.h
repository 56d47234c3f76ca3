/*
 * Shared fixture for the dialogue tests: it writes locale files to a scratch folder, boots an app
 * on them and builds a scene with a camera, a starter, a bubble and a rock. BuildScene fills the
 * raw pointers that the tests use, and they stay valid only as long as the app. Tests advance time
 * through Frames or TypeToEnd, and tap through the app's event system. The geometry is kept to
 * round numbers so that expected positions can be worked out by hand.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/SceneStarter.h"
#include "core/VEngine.h"
#include "dialogue/TikoDialogue.h"
#include "locale/VLocaleSystem.h"
#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "support/ScratchFolder.h"

namespace DialogueRig {

using Platform::Node;
using Platform::Vec2;

// A sixty-fourth of a second adds up exactly; a bubble letter (0.02 s) then takes two frames.
constexpr float kDt = 1.0f / 64.0f;
constexpr int kFramesPerLetter = 2;

// Makes one chunk from several lines. The lines are typed as one text, joined by "<br>": {"cd",
// "e"} shows as "cd<br>e".
inline Tiko::TikoDialogueChunkModel Chunk(std::vector<std::string> lines) {
    Tiko::TikoDialogueChunkModel chunk;
    for (auto& l : lines) chunk.texts.push_back({.text = std::move(l)});
    return chunk;
}

/// A 1136 x 640 screen whose camera shows 10 world units of height around the origin, the engine
/// with its locale system, the scene's starter and a 4 x 2 bubble (sprite, collider, text, Next
/// and Skip buttons) initialised as a scene controller would.
class DialogueScene : public ::testing::Test {
  protected:
    DialogueScene() {
        Platform::Log::SetEcho(false);
        // The folder must exist first, since ofstream does not create directories, and the files
        // must be there before the app boots and the locale system looks for them.
        std::filesystem::create_directories(_folder.Path() / "locale");
        for (const char* lang : {"en", "fr"})
            std::ofstream(_folder.Path() / "locale" / (std::string(lang) + ".json"))
                << R"({"lang": ")" << lang << R"(", "texts": [{"key": "hello", "value": "hi"}]})";
        app = std::make_unique<Platform::App>(Platform::AppSettings{
            .screenWidth = 1136, .screenHeight = 640, .dpi = 160, .assetDir = _folder.Path()});
        app->Scenes().Register({"Game", [this](Platform::World& w) { BuildScene(w); }});
        app->Boot();
        app->Step(kDt);
        // Init comes last because bubble, starter and camera are null until BuildScene has run.
        bubble->Init(*starter, *camera);
    }

    ~DialogueScene() override {
        // The app is destroyed explicitly, ahead of the resources and of _folder. As the last
        // declared member, _folder would otherwise go first, while the app still used it as its
        // asset directory.
        app.reset();
        Platform::Resources::UnloadAll();
        Platform::Log::SetEcho(true);
    }

    Velto::VLocaleSystem& Locale() const {
        return *Velto::VEngine::Instance()->GetSystem<Velto::VLocaleSystem>();
    }
    Tiko::TikoDialogueController& Ctrl() const { return *bubble->Controller; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Step(kDt);
    }

    /// Steps until the controller's writer has nothing left to type (or a safety limit).
    void TypeToEnd() {
        // The limit keeps a writer that never finishes from hanging the run. Reaching it is not
        // reported here, so the caller's own checks have to notice.
        for (int i = 0; i < 10000 && Ctrl().IsWriting(); ++i) app->Step(kDt);
    }

    Vec2 ScreenOf(Vec2 world) const {
        const auto p = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {p.x, p.y};
    }

    // Aims at the bubble's position at the time of the call, so it also works during a move.
    // Handlers run inside the call: tests check the result without stepping a frame.
    void TapBubble() {
        const Vec2 at = ScreenOf(BubblePos());
        app->Events().PointerDown(0, at);
        app->Events().PointerUp(0, at);
    }

    Vec2 BubblePos() const { return bubble->GetNode().Position().XY(); }
    bool Active(const Node* n) const { return n->ActiveInHierarchy(); }

    std::unique_ptr<Platform::App> app;
    Platform::Camera* camera = nullptr;
    Velto::SceneStarter* starter = nullptr;
    Tiko::TikoDialogue* bubble = nullptr;
    Node* rock = nullptr;

  private:
    void BuildScene(Platform::World& w) {
        w.CreateRoot("Engine").AddComponent<Velto::VEngine>().m_systemTemplates = {
            {"Locale", [](Node& n) { n.AddComponent<Velto::VLocaleSystem>().path = "locale"; }},
        };
        Node& cam = w.CreateRoot("Camera");
        cam.SetPosition({0, 0, -10});
        camera = &cam.AddComponent<Platform::Camera>();
        // Half the visible height: 10 units over 640 pixels is 64 pixels per unit, with the
        // screen's edges at y = -5 and y = 5.
        camera->orthographicSize = 5;
        starter = &w.CreateRoot("Starter").AddComponent<Velto::SceneStarter>();

        Node& b = w.CreateRoot("Bubble");
        b.AddComponent<Platform::SpriteRenderer>().sprite = Box("bubble", 4, 2);
        b.AddComponent<Platform::BoxCollider2D>().size = {4, 2};
        bubble = &b.AddComponent<Tiko::TikoDialogue>();
        auto& text = b.CreateChild("Text").AddComponent<Platform::Text>();
        // Non-empty on purpose, so that a test can see Init clear it.
        text.text = "placeholder";
        // The size in place when Init runs, and so the one ResetTransform brings back.
        text.fontSize = 40;
        bubble->txt = &text;
        bubble->btnNext = &b.CreateChild("Next");
        bubble->btnSkip = &b.CreateChild("Skip");

        Node& r = w.CreateRoot("Rock");
        r.SetPosition({-3, 1, 0});
        r.AddComponent<Platform::SpriteRenderer>().sprite = Box("rock", 2, 2);
        rock = &r;
    }

    // Takes the size in world units: at 128 pixels per unit, a 4 x 2 box is a 512 x 256 pixel
    // sprite.
    static std::shared_ptr<const Platform::Sprite> Box(const char* name, int w, int h) {
        return std::make_shared<const Platform::Sprite>(
            Platform::Sprite{.name = name, .width = w * 128, .height = h * 128, .pixelsPerUnit = 128});
    }

    TestSupport::ScratchFolder _folder;
};

// Compares each axis separately, and prints both points on failure. A NaN coordinate fails,
// because its comparison is false.
inline ::testing::AssertionResult Near(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", " << expected.y << ")";
}

}  // namespace DialogueRig
