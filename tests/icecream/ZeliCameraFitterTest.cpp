/*
 * Checks the camera size the fitter leaves behind on several screens. Each case builds an app with
 * its own resolution, density and platform, gives a camera a starting size, adds the fitter, runs
 * one frame and compares the size.
 */
#include <gtest/gtest.h>

#include "icecream/ZeliCameraFitter.h"
#include "platform/App.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace {

struct FitCase {
    int width, height;
    float dpi;
    Platform::PlatformId platform;
    float sizeBefore, sizeAfter;
};

// Has to stay in the namespace of FitCase, where GoogleTest finds it by argument-dependent lookup;
// otherwise a failing case is printed as raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " at " << c.dpi << " dpi, size " << c.sizeBefore << " to "
        << c.sizeAfter;
}

class ZeliCameraFitterTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(ZeliCameraFitterTest, FitsTheCameraOnceAtCreation) {
    const FitCase c = GetParam();
    Platform::App app(
        {.screenWidth = c.width, .screenHeight = c.height, .dpi = c.dpi, .platform = c.platform});
    Platform::Screen::SetPlatform(c.platform);
    auto& node = app.GetWorld().CreateRoot("Main Camera");
    auto& cam = node.AddComponent<Platform::Camera>();
    // Set before the fitter is added, so the fitter meets the case's size and not the camera's
    // default.
    cam.orthographicSize = c.sizeBefore;
    node.AddComponent<Tiko::IceCream::ZeliCameraFitter>();
    app.Step(1.0f / 60);
    EXPECT_NEAR(cam.orthographicSize, c.sizeAfter, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Devices, ZeliCameraFitterTest,
                         ::testing::Values(
                             // A wide phone shows exactly 32 units across: 32 / 2400 * 0.5 * 1080 = 7.2.
                             FitCase{2400, 1080, 420, Platform::PlatformId::Android, 8, 7.2f},
                             // A camera that already shows less is left alone.
                             FitCase{2400, 1080, 420, Platform::PlatformId::Android, 6, 6},
                             // Tablets keep their camera, except on iOS.
                             FitCase{2048, 1536, 264, Platform::PlatformId::Android, 7.5f, 7.5f},
                             FitCase{2048, 1536, 264, Platform::PlatformId::IOS, 7.5f, 8}),
                         [](const auto& i) {
                             // The index keeps names unique: the first two cases share screen and
                             // platform and would both be 2400x1080_Android_. Only letters, digits
                             // and underscores are allowed here.
                             return std::to_string(i.param.width) + "x" + std::to_string(i.param.height) +
                                    (i.param.platform == Platform::PlatformId::IOS ? "_iOS_" : "_Android_") +
                                    std::to_string(i.index);
                         });

}  // namespace
