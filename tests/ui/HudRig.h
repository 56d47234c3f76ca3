#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/SceneStarter.h"
#include "core/VEngine.h"
#include "input/VParticlePool.h"
#include "platform/App.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"

namespace HudRig {

using Platform::Node;
using Platform::Vec2;

// A sixteenth of a second adds up exactly, so the frame on which a motion ends is known.
constexpr float kDt = 0.0625f;

/// A headless sprite of w x h world units (64 pixels per unit).
inline std::shared_ptr<Platform::Sprite> SpriteOfUnits(float w, float h) {
    auto s = std::make_shared<Platform::Sprite>();
    s->pixelsPerUnit = 64;
    s->width = static_cast<int>(w * 64);
    s->height = static_cast<int>(h * 64);
    return s;
}

/// A one-shot sparkle, the effect the widgets play.
inline Platform::NodeTemplate Sparkle() {
    return {"sparkle", [](Node& n) {
                auto& ps = n.AddComponent<Platform::ParticleSystem>();
                ps.duration = 0.5f;
                ps.bursts = {{0, 4}};
                ps.startLifetimeMin = ps.startLifetimeMax = 0.5f;
            }};
}

/// The "Game" scene of a 1136 x 640 screen at 160 dpi (a press becomes a drag after 10 px): an engine,
/// a camera that shows 10 world units of height around the origin (64 pixels per unit, the origin at
/// the screen centre), the scene's particle pool with a "sparkle" effect, its starter, and an overlay
/// canvas. The widgets under test are added to the live scene.
class HudScene : public ::testing::Test {
  protected:
    HudScene() {
        app.Scenes().Register({"Game", [this](Platform::World& w) {
                                   w.CreateRoot("Engine").AddComponent<Velto::VEngine>();
                                   Node& cam = w.CreateRoot("Camera");
                                   cam.SetPosition({0, 0, -10});
                                   camera = &cam.AddComponent<Platform::Camera>();
                                   camera->orthographicSize = 5;
                                   Node& poolNode = w.CreateRoot("Particles");
                                   pool = &poolNode.AddComponent<Velto::TwoDee::VParticlePool>();
                                   pool->templates = {
                                       {.particleTemplate = Sparkle(), .id = "sparkle", .initCount = 2}};
                                   starter = &w.CreateRoot("Starter").AddComponent<Velto::SceneStarter>();
                                   starter->m_sceneControllerObjs.push_back(poolNode.Ref());
                                   canvas = &w.CreateRoot("Canvas");
                                   canvas->AddComponent<Platform::Canvas>();
                               }});
        app.Boot();
        app.Step(kDt);
    }

    static Vec2 ScreenOf(Vec2 world) { return {568 + world.x * 64, 320 + world.y * 64}; }
    void Down(Vec2 world, int id = 0) { app.Events().PointerDown(id, ScreenOf(world)); }
    void Move(Vec2 world, int id = 0) { app.Events().PointerMove(id, ScreenOf(world)); }
    void Up(Vec2 world, int id = 0) { app.Events().PointerUp(id, ScreenOf(world)); }

    /// A finger drag whose measured length is exactly delta: the drag begins a quarter unit along
    /// delta from the press (past the event system's threshold) and is measured from there.
    void Swipe(Vec2 from, Vec2 delta, int id = 0) {
        const float length = delta.Length();
        const Vec2 begin = length > 0 ? from + delta * (0.25f / length) : from;
        Down(from, id);
        Move(begin, id);
        Move(begin + delta, id);
        Up(begin + delta, id);
    }

    Platform::App app{Platform::AppSettings{.screenWidth = 1136, .screenHeight = 640, .dpi = 160}};
    Platform::Camera* camera = nullptr;
    Velto::TwoDee::VParticlePool* pool = nullptr;
    Velto::SceneStarter* starter = nullptr;
    Node* canvas = nullptr;
};

inline ::testing::AssertionResult Near(float actual, float expected, float tolerance = 1e-4f) {
    if (std::abs(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

}  // namespace HudRig
