/*
 * Sends pointer events through an app and checks which tap events a tappable raises, in which
 * order, and how it scales while pressed. The helpers build a UI button, a collider piece or a
 * sprite piece at known places, Watch records the events as words in a log, and the tests compare
 * that log after a press and a release. InitTappable has to come before the press, since a
 * tappable without it ignores touches.
 */
#include "input/VTappable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "input/VTappableCollider.h"
#include "input/VTappableSprite.h"
#include "input/VTappableUI.h"
#include "platform/App.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace {

using Platform::Node;
using Platform::PointerEvent;
using Platform::Vec2;
using Platform::Vec3;
using Velto::TwoDee::VTappable;
using Log = std::vector<std::string>;

// The handlers keep a reference to the log, so it must outlive the tappable. The order of words in
// it is the order in which the events were raised.
void Watch(VTappable& tappable, Log& log) {
    tappable.OnStartTap += [&log](const PointerEvent&) { log.push_back("start"); };
    tappable.OnEndInside += [&log](const PointerEvent&) { log.push_back("inside"); };
    tappable.OnEndOutside += [&log](const PointerEvent&) { log.push_back("outside"); };
    tappable.OnEndTap += [&log](const PointerEvent&) { log.push_back("end"); };
}

// A 1136 x 640 screen at 160 dpi (drag threshold 10 px). The camera looks at world (2, 1) and shows 10
// units of height, so one unit is 64 px and the screen centre (568, 320) is world (2, 1). The overlay
// canvas maps canvas units to pixels, its origin at the screen centre.
class VTappableTest : public ::testing::Test {
  protected:
    VTappableTest() {
        Node& cam = app.GetWorld().CreateRoot("camera");
        cam.SetPosition({2, 1, -10});
        camera = &cam.AddComponent<Platform::Camera>();
        // This is half the visible height: 640 pixels over 10 units give the 64 pixels per unit
        // that ScreenOf uses.
        camera->orthographicSize = 5;
        canvas = &app.GetWorld().CreateRoot("canvas");
        canvas->AddComponent<Platform::Canvas>();
    }

    // World (4, 3), the middle of the pieces below, becomes (568 + 2 * 64, 320 + 2 * 64) = (696,
    // 448).
    static Vec2 ScreenOf(Vec2 world) { return {568 + (world.x - 2) * 64, 320 + (world.y - 1) * 64}; }

    // A 200 x 100 button centred on screen pixel (668, 370).
    Velto::TwoDee::VTappableUI& Button() {
        Node& n = canvas->CreateChild("button");
        auto& rect = n.AddComponent<Platform::UIRect>();
        rect.sizeDelta = {200, 100};
        // The button then covers x from 568 to 768 and y from 320 to 420 in screen pixels, the
        // edges that the release points are chosen around.
        rect.SetAnchoredPosition({100, 50});
        n.AddComponent<Platform::Image>();
        return n.AddComponent<Velto::TwoDee::VTappableUI>();
    }

    // A 2 x 2 collider centred on world (4, 3) at depth 4.
    Velto::TwoDee::VTappableCollider& ColliderPiece() {
        Node& n = app.GetWorld().CreateRoot("piece");
        n.SetPosition({4, 3, 4});
        n.AddComponent<Platform::BoxCollider2D>().size = {2, 2};
        return n.AddComponent<Velto::TwoDee::VTappableCollider>();
    }

    // A 2 x 2 sprite centred on world (4, 3) at depth 4 (through its parent), with a 3 x 3 collider
    // around it so the press lands on a margin as well.
    Velto::TwoDee::VTappableSprite& SpritePiece() {
        Node& holder = app.GetWorld().CreateRoot("holder");
        holder.SetPosition({0, 0, 1});
        Node& n = holder.CreateChild("piece");
        // The parent adds 1 to this z, which gives depth 4. A local position mistaken for a world
        // position would be off by that 1.
        n.SetLocalPosition({4, 3, 3});
        auto sprite = std::make_shared<Platform::Sprite>();
        sprite->width = sprite->height = 128;
        // 128 pixels at 64 per unit make the sprite 2 units wide and high.
        sprite->pixelsPerUnit = 64;
        n.AddComponent<Platform::SpriteRenderer>().sprite = sprite;
        // The collider reaches 1.5 units from the middle and the sprite 1, so x from 5 to 5.5 is
        // collider without sprite.
        n.AddComponent<Platform::BoxCollider2D>().size = {3, 3};
        return n.AddComponent<Velto::TwoDee::VTappableSprite>();
    }

    // The three helpers share pointer 0, so a down, a move and an up belong to one gesture.
    void Down(Vec2 p) { app.Events().PointerDown(0, p); }
    void Move(Vec2 p) { app.Events().PointerMove(0, p); }
    void Up(Vec2 p) { app.Events().PointerUp(0, p); }

    // Declared before app and so destroyed after it, because handlers on the app's nodes refer to
    // it.
    Log log;
    Platform::App app{Platform::AppSettings{.screenWidth = 1136, .screenHeight = 640, .dpi = 160}};
    Platform::Camera* camera = nullptr;
    Node* canvas = nullptr;
};

const Vec2 kButtonCentre{668, 370};

TEST_F(VTappableTest, ATapReleasedOnTheButtonStartsThenEndsInsideThenEndsTheTap) {
    auto& button = Button();
    button.InitTappable(camera);
    Watch(button, log);
    Down(kButtonCentre);
    EXPECT_EQ(log, (Log{"start"}));
    // A slide of 20 pixels is past the drag threshold of 10 yet still on the button (688 is below
    // 768), so it must count as inside.
    Up(kButtonCentre + Vec2{20, 0});
    EXPECT_EQ(log, (Log{"start", "inside", "end"}));
}

TEST_F(VTappableTest, AButtonReleasedAfterSlidingOffEndsOutsideAndSpringsBackToFullScale) {
    auto& button = Button();
    button.InitTappable(camera);
    button.AddScaleListener(0.95f, 1);
    Node& node = button.GetNode();
    // The odd z shows that pressing and releasing change x and y alone.
    node.SetLocalScale({1, 1, 3});
    Watch(button, log);

    Down(kButtonCentre);
    EXPECT_EQ(node.LocalScale(), (Vec3{0.95f, 0.95f, 3}));
    // This is x = 968, well past the button's right edge at 768.
    Move(kButtonCentre + Vec2{300, 0});
    app.Step(1.0f / 60);
    Up(kButtonCentre + Vec2{300, 0});

    EXPECT_EQ(log, (Log{"start", "outside", "end"}));
    EXPECT_EQ(node.LocalScale(), (Vec3{1, 1, 3})) << "depth scale is not the tap's business";
}

TEST_F(VTappableTest, ATappableThatWasNeverInitialisedIgnoresTouches) {
    auto& button = Button();
    // Neither scale is 1, so a reaction to the press or to the release would show in the final
    // check.
    button.AddScaleListener(0.95f, 1.2f);
    Watch(button, log);
    Down(kButtonCentre);
    Up(kButtonCentre);
    EXPECT_TRUE(button.Disabled);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(button.GetNode().LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(VTappableTest, ATapNearTheEdgeOfAButtonThatShrinksWhilePressedStillEndsInside) {
    auto& piece = ColliderPiece();
    piece.InitTappable(camera);
    piece.AddScaleListener(0.9f, 1);
    Watch(piece, log);
    // 0.95 units from the middle of a 2-unit piece: on it, though not on it shrunk to 0.9.
    Down(ScreenOf({4.95f, 3}));
    // The piece is now 0.9 units to each side and the finger is at 0.95. The release can end
    // inside only if it is judged by the unshrunk shape.
    EXPECT_EQ(piece.GetNode().LocalScale().x, 0.9f);
    Up(ScreenOf({4.95f, 3}));
    EXPECT_EQ(log, (Log{"start", "inside", "end"}));
    EXPECT_EQ(piece.GetNode().LocalScale().x, 1.0f);
}

enum class Variant { UI, Collider, Sprite };

struct InsideCase {
    const char* name;
    Variant variant;
    Vec2 release;  // screen pixels for the UI button, world units for the world pieces
    bool inside;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of InsideCase.
void PrintTo(const InsideCase& c, std::ostream* os) {
    *os << c.name;
}

class VTappableInsideTest : public VTappableTest, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(VTappableInsideTest, JudgesTheReleaseByItsOwnShape) {
    const InsideCase& c = GetParam();
    VTappable* tappable = nullptr;
    Vec2 press, release;
    // The press is always at the middle of the shape, so a start is logged in each case and the
    // release alone decides the rest.
    switch (c.variant) {
        case Variant::UI:
            tappable = &Button();
            press = kButtonCentre;
            release = c.release;
            break;
        case Variant::Collider:
            tappable = &ColliderPiece();
            press = ScreenOf({4, 3});
            release = ScreenOf(c.release);
            break;
        case Variant::Sprite:
            tappable = &SpritePiece();
            press = ScreenOf({4, 3});
            release = ScreenOf(c.release);
            break;
    }
    tappable->InitTappable(camera);
    Watch(*tappable, log);
    Down(press);
    Up(release);
    EXPECT_EQ(log, (Log{"start", c.inside ? "inside" : "outside", "end"}));
}

// The button covers 568 to 768 by 320 to 420 pixels, so (760, 410) is inside while x = 780 and y =
// 425 are not. The world pieces cover x from 3 to 5 and y from 2 to 4, which puts (4.9, 3.9)
// inside and x = 5.2 or y = 1.8 outside. The last case, x = 5.3, is on the sprite's collider but
// off the sprite, and must end outside.
INSTANTIATE_TEST_SUITE_P(
    Shapes, VTappableInsideTest,
    ::testing::Values(InsideCase{"UINearTheCorner", Variant::UI, {760, 410}, true},
                      InsideCase{"UIPastTheRightEdge", Variant::UI, {780, 370}, false},
                      InsideCase{"UIPastTheTopEdge", Variant::UI, {668, 425}, false},
                      InsideCase{"ColliderNearTheCorner", Variant::Collider, {4.9f, 3.9f}, true},
                      InsideCase{"ColliderPastTheRightEdge", Variant::Collider, {5.2f, 3}, false},
                      InsideCase{"ColliderBelow", Variant::Collider, {4, 1.8f}, false},
                      InsideCase{"SpriteNearTheCorner", Variant::Sprite, {4.9f, 3.9f}, true},
                      InsideCase{"SpriteMarginOfTheCollider", Variant::Sprite, {5.3f, 3}, false}));

}  // namespace
