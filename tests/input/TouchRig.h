#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/SceneStarter.h"
#include "core/VEngine.h"
#include "input/VParticlePlayer.h"
#include "input/VParticlePool.h"
#include "input/VTouchSurface.h"
#include "platform/App.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace TouchRig {

using Platform::Node;
using Platform::Vec2;

// A sixteenth of a second adds up exactly in floats.
constexpr float kDt = 0.0625f;

/// A one-shot trail puff, made at depth -1 so a test can see the effect keeps its own z.
inline Platform::NodeTemplate Puff() {
    return {"puff", [](Node& n) {
                n.SetLocalPosition({0, 0, -1});
                auto& ps = n.AddComponent<Platform::ParticleSystem>();
                ps.duration = 0.5f;
                ps.bursts = {{0, 2}};
                ps.startLifetimeMin = ps.startLifetimeMax = 0.5f;
            }};
}

/// The "Game" scene of a 1136 x 640 screen at 160 dpi (a press becomes a drag after 10 px): an engine,
/// a camera showing 10 world units of height around the origin (64 px a unit, origin at the screen
/// centre), a particle pool with a growing "puff" effect, a particle player that leaves "puff" under
/// the finger, and an overlay canvas filled by a touch surface. The player is listed before the pool,
/// so it only finds the pool if it waits for the whole scene to start.
class TouchScene : public ::testing::Test {
  protected:
    TouchScene() {
        app.Scenes().Register({"Game", [this](Platform::World& w) { Build(w); }});
        app.Boot();
        app.Step(kDt);
    }

    /// A rect under the canvas at an anchored position from the screen centre; with an image it
    /// takes touches, without one touches fall through to the surface.
    Node& Box(const std::string& name, Vec2 pos, Vec2 size, bool takesTouches) {
        Node& n = canvas->CreateChild(name);
        auto& rect = n.AddComponent<Platform::UIRect>();
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(pos);
        if (takesTouches) n.AddComponent<Platform::Image>();
        return n;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step(kDt);
    }
    void Down(Vec2 screen, int id = 0) { app.Events().PointerDown(id, screen); }
    void Move(Vec2 screen, int id = 0) { app.Events().PointerMove(id, screen); }
    void Up(Vec2 screen, int id = 0) { app.Events().PointerUp(id, screen); }

    Platform::App app{Platform::AppSettings{.screenWidth = 1136, .screenHeight = 640, .dpi = 160}};
    Platform::Camera* camera = nullptr;
    Velto::TwoDee::VParticlePool* pool = nullptr;
    Velto::TwoDee::VParticlePlayer* player = nullptr;
    Velto::UI::VTouchSurface* surface = nullptr;
    Node* canvas = nullptr;

  private:
    void Build(Platform::World& w) {
        w.CreateRoot("Engine").AddComponent<Velto::VEngine>();
        Node& cam = w.CreateRoot("Camera");
        cam.SetPosition({0, 0, -10});
        camera = &cam.AddComponent<Platform::Camera>();
        camera->orthographicSize = 5;
        canvas = &w.CreateRoot("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        Node& surfaceNode = canvas->CreateChild("Surface");
        surfaceNode.AddComponent<Platform::UIRect>().Stretch();
        surfaceNode.AddComponent<Platform::Image>();
        surface = &surfaceNode.AddComponent<Velto::UI::VTouchSurface>();

        Node& poolNode = w.CreateRoot("Particles");
        pool = &poolNode.AddComponent<Velto::TwoDee::VParticlePool>();
        pool->templates = {
            {.particleTemplate = Puff(), .id = "puff", .initCount = 4, .cloneWhenEmpty = true}};
        Node& playerNode = w.CreateRoot("Player");
        player = &playerNode.AddComponent<Velto::TwoDee::VParticlePlayer>();
        player->renderCamera = camera;
        player->touchSurface = surface;
        player->swipeParticleId = "puff";
        auto& starter = w.CreateRoot("Starter").AddComponent<Velto::SceneStarter>();
        starter.m_sceneControllerObjs = {playerNode.Ref(), poolNode.Ref()};
    }
};

}  // namespace TouchRig
