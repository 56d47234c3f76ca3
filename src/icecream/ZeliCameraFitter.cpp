/*
 * Sets the orthographic size of the camera on its own node from the device type and the screen's
 * pixel size.
 */
#include "icecream/ZeliCameraFitter.h"

#include "core/VDeviceTypeChecker.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Node.h"

namespace Tiko::IceCream {

void ZeliCameraFitter::Created() {
    Fit();
}

void ZeliCameraFitter::Fit() {
    _camera = GetNode().GetComponent<Platform::Camera>();
    if (!_camera) return;
    const int w = Platform::Screen::Width();
    const int h = Platform::Screen::Height();
    if (Velto::VDeviceTypeChecker::GetDeviceType() == Velto::VDeviceType::Phone) {
        if (w <= 0 || h <= 0) return;
        // Half the view height at which _refWidth units span the screen: 32 units on 2000 by 1000
        // pixels give 8. A smaller size is kept.
        const float target = _refWidth / static_cast<float>(w) * 0.5f * static_cast<float>(h);
        if (_camera->orthographicSize > target) _camera->orthographicSize = target;
    } else if (Platform::Screen::Platform() == Platform::PlatformId::IOS) {
        _camera->orthographicSize = 8;
    }
}

}  // namespace Tiko::IceCream
