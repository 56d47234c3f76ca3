/*
 * Sorts the screen into phone or tablet by its physical size and shape, and works out the world
 * area an orthographic camera shows, reading the current values on each call.
 */
#include "core/VDeviceTypeChecker.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Node.h"

namespace Velto {

VDeviceType VDeviceTypeChecker::GetDeviceType() {
    const float dpi = Platform::Screen::Dpi();
    // Written as a negation so that a NaN density also ends here and a zero one is never divided
    // by.
    if (!(dpi > 0)) return VDeviceType::Phone;
    const float w = static_cast<float>(Platform::Screen::Width()) / dpi;
    const float h = static_cast<float>(Platform::Screen::Height()) / dpi;
    const float diagonal = std::sqrt(w * w + h * h);
    // 1080x2400 at 400 dpi is 2.7 by 6.0 inches, a diagonal of about 6.58, so only its ratio of
    // 2.22 makes it a phone.
    if (diagonal <= 6.5f || ScreenExtensions::AspectRatio() >= 2.0f) return VDeviceType::Phone;
    return VDeviceType::Tablet;
}

float ScreenExtensions::AspectRatio() {
    const float w = static_cast<float>(Platform::Screen::Width());
    const float h = static_cast<float>(Platform::Screen::Height());
    return std::max(w, h) / std::min(w, h);
}

Platform::Vec2 CameraExtensions::OrthoSize(const Platform::Camera& camera) {
    const float height = 2 * camera.orthographicSize;
    return {height * camera.Aspect(), height};
}

Platform::Bounds CameraExtensions::OrthoBounds(const Platform::Camera& camera) {
    const float height = 2 * camera.orthographicSize;
    const float width = height * static_cast<float>(Platform::Screen::Width()) /
                        static_cast<float>(Platform::Screen::Height());
    return {camera.GetNode().Position(), Platform::Vec3{width, height, 0} * 0.5f};
}

}  // namespace Velto
