#include "ui/TikoBoundsChecker.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/App.h"
#include "platform/render/Camera.h"

namespace {

using Platform::Bounds;
using Platform::Vec2;
using Tiko::TikoBoundsChecker;

struct BoundsCase {
    const char* name;
    Vec2 min, max;  // of the box
    Vec2 offset;
    int x, y;
};

// GoogleTest finds this by overload and prints the case's name in a failure instead of its raw
// bytes.
void PrintTo(const BoundsCase& c, std::ostream* os) {
    *os << c.name;
}

// A 1000 x 500 screen and a camera at (0, 0) showing 10 units of height: the view spans x -10..10
// and y -5..5.
class TikoBoundsCheckerTest : public ::testing::TestWithParam<BoundsCase> {
  protected:
    TikoBoundsCheckerTest() {
        // The orthographic size is half the view's height, so 5 gives y -5..5, and the 1000:500
        // aspect doubles that to x -10..10.
        camera = &app.GetWorld().CreateRoot("camera").AddComponent<Platform::Camera>();
        camera->orthographicSize = 5;
    }

    Platform::App app{Platform::AppSettings{.screenWidth = 1000, .screenHeight = 500}};
    Platform::Camera* camera = nullptr;
};

TEST_P(TikoBoundsCheckerTest, TellsWhichEdgeTheShiftedBoxPasses) {
    const BoundsCase& c = GetParam();
    const Bounds box = Bounds::FromMinMax({c.min.x, c.min.y, 0}, {c.max.x, c.max.y, 0});
    const TikoBoundsChecker::Status s = TikoBoundsChecker::CheckBounds(box, c.offset, *camera);
    EXPECT_EQ(s.OutOfScreenX, c.x);
    EXPECT_EQ(s.OutOfScreenY, c.y);
    EXPECT_EQ(s.IsOutOfScreenX(), c.x != 0);
    EXPECT_EQ(s.IsOutOfScreenY(), c.y != 0);
}

// Reaching an edge exactly still counts as inside: a right side at 10 gives 0, while 9.5 + 1 =
// 10.5 gives 1. The offset works both ways: 11 - 2 = 9 brings a box back in.
INSTANTIATE_TEST_SUITE_P(
    Cases, TikoBoundsCheckerTest,
    ::testing::Values(BoundsCase{"Inside", {-1, -1}, {1, 1}, {0, 0}, 0, 0},
                      BoundsCase{"TouchingTheRightEdge", {8, -1}, {10, 1}, {0, 0}, 0, 0},
                      BoundsCase{"RightEdgePushedOutByTheOffset", {8, -1}, {9.5f, 1}, {1, 0}, 1, 0},
                      BoundsCase{"RightWinsWhenBothEdgesArePassed", {-11, -1}, {10.5f, 1}, {0, 0}, 1, 0},
                      BoundsCase{"PastTheLeftEdge", {-12, -1}, {-9, 1}, {0, 0}, -1, 0},
                      BoundsCase{"OffsetPullsItBackIn", {9, -1}, {11, 1}, {-2, 0}, 0, 0},
                      BoundsCase{"PastTheTop", {-1, 4}, {1, 6}, {0, 0}, 0, 1},
                      BoundsCase{"PastTheBottom", {-1, -6}, {1, -4}, {0, 0}, 0, -1},
                      BoundsCase{"BottomOffsetPushesItDown", {-1, -5}, {1, 0}, {0, -0.5f}, 0, -1}));

TEST(TikoBoundsChecker, MeasuresTheViewAroundTheCameraPosition) {
    Platform::App app{Platform::AppSettings{.screenWidth = 1000, .screenHeight = 500}};
    Platform::Node& cam = app.GetWorld().CreateRoot("camera");
    cam.SetPosition({20, 0, -10});
    auto& camera = cam.AddComponent<Platform::Camera>();
    camera.orthographicSize = 5;
    // With the camera at x 20 the view spans 10..30, so a box around x 0 lies past its left edge
    // although it sits at the world origin.
    const Bounds atOrigin{{0, 0, 0}, {1, 1, 0}};
    EXPECT_EQ(TikoBoundsChecker::CheckBounds(atOrigin, {0, 0}, camera).OutOfScreenX, -1);
    const Bounds inView{{20, 0, 0}, {1, 1, 0}};
    EXPECT_EQ(TikoBoundsChecker::CheckBounds(inView, {0, 0}, camera).OutOfScreenX, 0);
}

}  // namespace
