#pragma once

#include "platform/base/Math.h"

namespace Platform {
class Camera;
}

namespace Velto {

enum class VDeviceType { Tablet = 0, Phone = 1 };

struct VDeviceTypeChecker {
    /// Phone for a diagonal of at most 6.5 inches or a screen at least twice as long as wide. A
    /// platform that cannot tell its density counts as a phone: the phone layout is the safe one on
    /// an unknown small screen.
    static VDeviceType GetDeviceType();
};

struct ScreenExtensions {
    /// Longer side over shorter side, so never below 1.
    static float AspectRatio();
};

struct CameraExtensions {
    /// The visible world size: (width, height).
    static Platform::Vec2 OrthoSize(const Platform::Camera& camera);
    /// The visible world box around the camera, from the screen's proportions.
    static Platform::Bounds OrthoBounds(const Platform::Camera& camera);
};

}  // namespace Velto
