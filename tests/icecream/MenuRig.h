#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "icecream/ZeliMenuController.h"
#include "icecream/ZeliMenuObjAnimShow.h"
#include "platform/App.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace MenuTest {

/// Exact in binary, so flights and swings end on a frame.
constexpr float kDt = 0.0625f;

/// A headless app 1000 x 500 pixels with a camera of orthographic size 5: the view runs from -10 to
/// 10 across and -5 to 5 up. Fly-in objects are 2 x 1 world units; the menu controller is only
/// configured, as the fly-ins need no more of it.
class MenuRig : public ::testing::Test {
  protected:
    MenuRig() : app(Platform::AppSettings{.screenWidth = 1000, .screenHeight = 500, .dpi = 160}) {
        auto& camNode = app.GetWorld().CreateRoot("Main Camera");
        camNode.SetLocalPosition({0, 0, -10});
        camera = &camNode.AddComponent<Platform::Camera>();
        camera->orthographicSize = 5;
        controller = &app.GetWorld().CreateRoot("Menu").AddComponent<Tiko::IceCream::ZeliMenuController>();
        controller->renderCamera = camera;
    }

    Tiko::IceCream::ZeliMenuObjAnimShow& FlyIn(Platform::Vec2 rest, Platform::Vec2 anchor, float delay = 0,
                                               float duration = 1) {
        auto& node = app.GetWorld().CreateRoot("Object");
        node.SetLocalPosition({rest.x, rest.y, 0});
        auto sprite = std::make_shared<Platform::Sprite>();
        sprite->width = 256;
        sprite->height = 128;
        node.AddComponent<Platform::SpriteRenderer>().sprite = sprite;
        auto& anim = node.AddComponent<Tiko::IceCream::ZeliMenuObjAnimShow>();
        anim.screenAnchor = anchor;
        anim.delay = delay;
        anim.duration = duration;
        return anim;
    }

    /// Frames of the app, with the flight advanced as the menu's controller does.
    void Frames(int n, Tiko::IceCream::ZeliMenuObjAnimShow* anim = nullptr) {
        for (int i = 0; i < n; ++i) {
            if (anim) anim->UpdateAnim(kDt);
            app.Step(kDt);
        }
    }

    /// Frames until the object has landed (at most 100).
    void UntilLanded(Tiko::IceCream::ZeliMenuObjAnimShow& anim) {
        for (int i = 0; i < 100 && anim.IsFlying(); ++i) Frames(1, &anim);
    }

    static Platform::Vec2 At(const Platform::Node& n) { return {n.Position().x, n.Position().y}; }

    Platform::App app;
    Platform::Camera* camera = nullptr;
    Tiko::IceCream::ZeliMenuController* controller = nullptr;
};

}  // namespace MenuTest
