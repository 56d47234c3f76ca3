/*
 * Compares the box with the camera's orthographic view one axis at a time, so a box can be out on
 * both.
 */
#include "ui/TikoBoundsChecker.h"

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Node.h"

namespace Tiko {
namespace {
int Side(float camLow, float camHigh, float low, float high, float offset) {
    // One edge past the view is enough: with no offset and a view from -5 to 5, a box from 4 to 6
    // gives 1, while one from 4 to 5 gives 0.
    if (camHigh < high + offset) return 1;
    if (camLow > low + offset) return -1;
    return 0;
}
}  // namespace

TikoBoundsChecker::Status TikoBoundsChecker::CheckBounds(const Platform::Bounds& bounds,
                                                         Platform::Vec2 offset,
                                                         const Platform::Camera& camera) {
    const Platform::Vec3 c = camera.GetNode().Position();
    const float halfHeight = camera.orthographicSize;
    const float halfWidth = halfHeight * static_cast<float>(Platform::Screen::Width()) /
                            static_cast<float>(Platform::Screen::Height());
    const Platform::Vec3 mn = bounds.Min(), mx = bounds.Max();
    return {Side(c.x - halfWidth, c.x + halfWidth, mn.x, mx.x, offset.x),
            Side(c.y - halfHeight, c.y + halfHeight, mn.y, mx.y, offset.y)};
}

}  // namespace Tiko
