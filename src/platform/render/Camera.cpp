/*
 * Keeps a list of active cameras and converts points between screen pixels, viewport fractions and
 * world units. Activation adds a camera to the list and deactivation removes it, and Main searches
 * that list. Conversions between screen and world go through viewport space, so each formula
 * exists once per direction.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/render/Screen.h"
#include "platform/scene/Node.h"

namespace Platform {
namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

void Camera::Activated() {
    Cameras().push_back(this);
}
void Camera::Deactivated() {
    std::erase(Cameras(), this);
}

// The strict comparison keeps the camera activated earlier when depths are equal; without active
// cameras the result is nullptr.
Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* c : Cameras())
        if (!best || c->depth < best->depth) best = c;
    return best;
}

// At least one pixel, because Aspect, UnitsPerPixel and ScreenToViewportPoint divide by these
// sizes.
float Camera::PixelWidth() const {
    return std::max(1.0f, viewport.width * static_cast<float>(Screen::Width()));
}
float Camera::PixelHeight() const {
    return std::max(1.0f, viewport.height * static_cast<float>(Screen::Height()));
}
float Camera::Aspect() const {
    return PixelWidth() / PixelHeight();
}

// With size 5 and aspect 2 the view is 20 by 10 units, so viewport (1, 0.5) lies 10 units right of
// the camera.
Vec3 Camera::ViewportToWorldPoint(Vec3 vp) const {
    const Vec3 c = GetNode().Position();
    const float h = orthographicSize * 2, w = h * Aspect();
    return {c.x + (vp.x - 0.5f) * w, c.y + (vp.y - 0.5f) * h, c.z + vp.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 c = GetNode().Position();
    const float h = orthographicSize * 2, w = h * Aspect();
    return {(world.x - c.x) / w + 0.5f, (world.y - c.y) / h + 0.5f, world.z - c.z};
}

// With a viewport starting at 0.5 and 0.5 wide on an 800 pixel screen, x 600 gives (600 - 400) /
// 400 = 0.5.
Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    const float sw = static_cast<float>(Screen::Width()), sh = static_cast<float>(Screen::Height());
    return {(s.x - viewport.x * sw) / PixelWidth(), (s.y - viewport.y * sh) / PixelHeight(), s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 vp) const {
    const float sw = static_cast<float>(Screen::Width()), sh = static_cast<float>(Screen::Height());
    return {viewport.x * sw + vp.x * PixelWidth(), viewport.y * sh + vp.y * PixelHeight(), vp.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

}  // namespace Platform
