/*
 * Checks components that scale or place a node to suit a parent rect or a camera's view. A test
 * builds the node, adds the component, sets its fields and steps the app once, since the work is
 * done on the first frame; the result is read from the node's transform. Two fixtures supply the
 * surroundings: UI rects under a panel of known size, and sprites before an orthographic camera
 * whose view has known edges.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/App.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIRect.h"
#include "ui/TikoAspectScaler.h"
#include "ui/TikoFitToParent.h"
#include "ui/TikoSRAnchorToCamera.h"
#include "ui/TikoSRFitToCamera.h"

namespace {

using Platform::Node;
using Platform::Vec2;
using Platform::Vec3;

constexpr float kDt = 1.0f / 60;

// One unit is 64 pixels and the size is cut to whole pixels, so fractions finer than 1/64 of a
// unit are lost.
std::shared_ptr<Platform::Sprite> SpriteOfUnits(float w, float h) {
    auto s = std::make_shared<Platform::Sprite>();
    s->pixelsPerUnit = 64;
    s->width = static_cast<int>(w * 64);
    s->height = static_cast<int>(h * 64);
    return s;
}

// A UI parent rect to lay children out in; nothing here needs a canvas.
class TikoUILayoutTest : public ::testing::Test {
  protected:
    Node& Panel(Vec2 size) {
        Node& n = app.GetWorld().CreateRoot("panel");
        n.AddComponent<Platform::UIRect>().sizeDelta = size;
        return n;
    }
    // With the default anchors sizeDelta is the rect's full size; once the anchors are stretched
    // it is added to the parent's size instead.
    static Platform::UIRect& RectOn(Node& parent, Vec2 sizeDelta) {
        Node& n = parent.CreateChild("rect");
        auto& rect = n.AddComponent<Platform::UIRect>();
        rect.sizeDelta = sizeDelta;
        return rect;
    }

    Platform::App app;
};

// The scale is the width divided by 1136, here 2272 / 1136 = 2. The z scale is expected to go from
// 1 to 0.
TEST_F(TikoUILayoutTest, AspectScalerScalesA2272WideRectTo2AtTheFirstFrame) {
    Platform::UIRect& rect = RectOn(Panel({100, 100}), {2272, 300});
    rect.GetNode().AddComponent<Tiko::TikoAspectScaler>();
    EXPECT_EQ(rect.GetNode().LocalScale(), (Vec3{1, 1, 1})) << "nothing happens before the node starts";
    app.Step(kDt);
    EXPECT_EQ(rect.GetNode().LocalScale(), (Vec3{2, 2, 0}));
}

TEST_F(TikoUILayoutTest, AspectScalerReadsTheLaidOutWidthOfAStretchedRect) {
    Platform::UIRect& rect = RectOn(Panel({568, 100}), {0, 0});
    // Anchors spanning the whole parent with a sizeDelta of 0 make the rect 568 wide, so the scale
    // is 568 / 1136 = 0.5. Taking the width from sizeDelta would give 0.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.GetNode().AddComponent<Tiko::TikoAspectScaler>();
    app.Step(kDt);
    EXPECT_FLOAT_EQ(rect.GetNode().LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(rect.GetNode().LocalScale().y, 0.5f);
}

struct FitCase {
    const char* name;
    Vec2 own;
    Vec2 parent;
    float offset;
    float scale;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class TikoFitToParentTest : public TikoUILayoutTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(TikoFitToParentTest, ScalesToTheTighterSideOfTheParentLessTheOffset) {
    const FitCase& c = GetParam();
    Platform::UIRect& rect = RectOn(Panel(c.parent), c.own);
    rect.GetNode().AddComponent<Tiko::TikoFitToParent>().offset = c.offset;
    app.Step(kDt);
    EXPECT_FLOAT_EQ(rect.GetNode().LocalScale().x, c.scale);
    EXPECT_FLOAT_EQ(rect.GetNode().LocalScale().y, c.scale);
    EXPECT_EQ(rect.GetNode().LocalScale().z, 0);
}

// The offset comes off each parent dimension once, and the smaller ratio wins. HeightBound has 300
// / 100 = 3 and 150 / 100 = 1.5, so 1.5; the shrinking case has 200 / 400 = 0.5 against 200 / 100
// = 2, so 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, TikoFitToParentTest,
    ::testing::Values(FitCase{"WidthBound", {100, 50}, {210, 210}, 10, 2},
                      FitCase{"HeightBound", {100, 100}, {310, 160}, 10, 1.5f},
                      FitCase{"ShrinksIntoASmallerParent", {400, 100}, {210, 210}, 10, 0.5f}));

// A 960 x 640 screen (aspect 1.5); the camera shows 10 units of height, so the view is 15 x 10.
class TikoSpriteToCameraTest : public ::testing::Test {
  protected:
    TikoSpriteToCameraTest() {
        Node& cam = app.GetWorld().CreateRoot("camera");
        cam.SetPosition({2, 1, -10});
        camera = &cam.AddComponent<Platform::Camera>();
        // This is half the height of the view. Around the camera at (2, 1) the view runs from -5.5
        // to 9.5 in x and from -4 to 6 in y.
        camera->orthographicSize = 5;
    }

    Platform::SpriteRenderer& SpriteNode(float w, float h) {
        Node& n = app.GetWorld().CreateRoot("sprite");
        auto& r = n.AddComponent<Platform::SpriteRenderer>();
        r.sprite = SpriteOfUnits(w, h);
        return r;
    }

    Platform::App app{Platform::AppSettings{.screenWidth = 960, .screenHeight = 640}};
    Platform::Camera* camera = nullptr;
};

TEST_F(TikoSpriteToCameraTest, FitScalesA10By10SpriteBy1Point5ToCoverThe15By10View) {
    auto& sprite = SpriteNode(10, 10);
    sprite.GetNode().SetPosition({2, 1, 0});
    sprite.GetNode().SetLocalScale({4, 4, 1});  // left over from the scene: measured afresh at scale 1
    sprite.GetNode().AddComponent<Tiko::TikoSRFitToCamera>().renderCamera = camera;
    app.Step(kDt);
    EXPECT_FLOAT_EQ(sprite.GetNode().LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(sprite.GetNode().LocalScale().y, 1.5f);
    const Platform::Bounds b = sprite.WorldBounds();
    // The sprite has to reach every edge of the view but may overhang it: at 1.5 it is 15 by 15,
    // which matches the width and leaves 2.5 units over at the top and at the bottom.
    EXPECT_LE(b.Min().x, 2 - 7.5f + 1e-4f);
    EXPECT_GE(b.Max().x, 2 + 7.5f - 1e-4f);
    EXPECT_LE(b.Min().y, 1 - 5.0f + 1e-4f);
    EXPECT_GE(b.Max().y, 1 + 5.0f - 1e-4f);
}

TEST_F(TikoSpriteToCameraTest, FitCanScaleASpriteOnAnotherNode) {
    auto& sprite = SpriteNode(20, 4);  // the height decides: 10 / 4 beats 15 / 20
    Node& fitter = app.GetWorld().CreateRoot("fitter");
    // The component is handed the sprite to scale, so the node it sits on must keep its own scale.
    fitter.AddComponent<Tiko::TikoSRFitToCamera>(&sprite).renderCamera = camera;
    app.Step(kDt);
    EXPECT_FLOAT_EQ(sprite.GetNode().LocalScale().x, 2.5f);
    EXPECT_EQ(fitter.LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(TikoSpriteToCameraTest, FitAndAlignWithoutACameraLeaveTheSpriteAlone) {
    auto& sprite = SpriteNode(10, 10);
    sprite.GetNode().SetPosition({3, 4, 5});
    sprite.GetNode().SetLocalScale({2, 2, 1});
    // The fixture's camera is in the world, but neither component is given it, and neither may act
    // on it unasked.
    sprite.GetNode().AddComponent<Tiko::TikoSRFitToCamera>();
    sprite.GetNode().AddComponent<Tiko::TikoSRAnchorToCamera>().screenAnchor = {1, 1};
    app.Step(kDt);
    EXPECT_EQ(sprite.GetNode().LocalScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(sprite.GetNode().Position(), (Vec3{3, 4, 5}));
}

TEST_F(TikoSpriteToCameraTest, AlignPutsTheSpriteHalfItsSizeInsideTheBottomRightCorner) {
    auto& sprite = SpriteNode(2, 1);
    sprite.GetNode().SetPosition({0, 0, 3});
    auto& anchor = sprite.GetNode().AddComponent<Tiko::TikoSRAnchorToCamera>();
    anchor.renderCamera = camera;
    anchor.screenAnchor = {1, 0};
    // A shift in multiples of the sprite's size: (-0.5, 0.5) of 2 by 1 units is (-1, 0.5). That
    // moves the centre from the corner to (8.5, -3.5) and puts the sprite's right and bottom edges
    // on the view's edges.
    anchor.sizeAnchor = {-0.5f, 0.5f};
    app.Step(kDt);
    // The view's bottom-right corner is world (9.5, -4).
    const Vec3 p = sprite.GetNode().Position();
    EXPECT_FLOAT_EQ(p.x, 8.5f);
    EXPECT_FLOAT_EQ(p.y, -3.5f);
    EXPECT_EQ(p.z, 3) << "only x and y follow the camera";
    EXPECT_FLOAT_EQ(sprite.WorldBounds().Max().x, 9.5f);
    EXPECT_FLOAT_EQ(sprite.WorldBounds().Min().y, -4);
}

}  // namespace
