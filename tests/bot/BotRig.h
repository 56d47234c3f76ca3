#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bot/Player.h"
#include "input/VDraggable.h"
#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace BotRig {

using Platform::Node;
using Platform::Vec2;

// A sixteenth of a second adds up exactly, so gesture times land on known frames.
constexpr float kDt = 0.0625f;

/// A 1136 x 640 screen at 160 dpi with a camera showing 10 world units of height (64 pixels a unit,
/// the world's origin at the screen's centre), an overlay canvas holding a button that counts its
/// clicks in a label, a box in the world that follows the finger dragging it, and a panel (hidden at
/// first) that covers the whole screen until its close button is tapped.
class BotScene : public ::testing::Test {
  protected:
    BotScene() {
        Platform::Log::SetEcho(false);
        app = std::make_unique<Platform::App>(
            Platform::AppSettings{.screenWidth = 1136, .screenHeight = 640, .dpi = 160});
        app->Scenes().Register({"Bot", [this](Platform::World& w) { Build(w); }});
        app->Boot();
        app->Step(kDt);
    }
    ~BotScene() override {
        app.reset();
        Platform::Log::SetEcho(true);
    }

    /// Steps frames, the player looking before each, until it has finished or failed.
    int Play(Bot::Player& player, int maxFrames = 2000) {
        int frames = 0;
        while (frames < maxFrames && !player.Finished() && !player.Failed()) {
            player.BeforeFrame();
            app->Step(kDt);
            ++frames;
        }
        return frames;
    }

    /// Steps frames with the gestures' events queued before each.
    void Run(Bot::Hands& hands, int frames) {
        for (int i = 0; i < frames; ++i) {
            hands.Step(*app, app->DeltaTime());
            app->Step(kDt);
        }
    }

    std::unique_ptr<Platform::App> app;
    Node* box = nullptr;
    Node* button = nullptr;
    Node* panel = nullptr;
    Platform::Text* label = nullptr;
    int clicks = 0;

  private:
    void Build(Platform::World& w) {
        Node& cam = w.CreateRoot("Camera");
        cam.SetPosition({0, 0, -10});
        auto& camera = cam.AddComponent<Platform::Camera>();
        camera.orthographicSize = 5;

        Node& canvas = w.CreateRoot("Canvas");
        canvas.AddComponent<Platform::Canvas>();
        button = &canvas.CreateChild("Button");
        auto& rect = button->AddComponent<Platform::UIRect>();
        rect.sizeDelta = {200, 100};
        rect.SetAnchoredPosition({-300, 100});
        button->AddComponent<Platform::Image>();
        button->AddComponent<Platform::Button>().OnClick +=
            [this] { label->text = std::to_string(++clicks); };
        Node& text = canvas.CreateChild("Label");
        text.AddComponent<Platform::UIRect>().sizeDelta = {200, 100};
        label = &text.AddComponent<Platform::Text>();
        label->raycastTarget = false;
        label->text = "0";

        Node& cover = w.CreateRoot("Cover");
        cover.AddComponent<Platform::Canvas>().sortingOrder = 10;
        panel = &cover.CreateChild("Panel");
        panel->AddComponent<Platform::UIRect>().Stretch();
        panel->AddComponent<Platform::Image>();
        Node& close = panel->CreateChild("BtnClose");
        auto& closeRect = close.AddComponent<Platform::UIRect>();
        closeRect.sizeDelta = {100, 100};
        closeRect.SetAnchoredPosition({400, 200});
        close.AddComponent<Platform::Image>();
        close.AddComponent<Platform::Button>().OnClick += [this] { panel->SetActive(false); };
        panel->SetActive(false);

        box = &w.CreateRoot("Box");
        box->SetPosition({3, 0, 0});
        box->AddComponent<Platform::BoxCollider2D>().size = {2, 2};
        auto& drag = box->AddComponent<Velto::TwoDee::VDraggable>();
        drag.InitDraggable(&camera);
        // As the game's food does: the piece follows what the drag handler reports.
        drag.OnDragging += [this](Vec2 p) { box->SetPosition({p.x, p.y, 0}); };
    }
};

}  // namespace BotRig
