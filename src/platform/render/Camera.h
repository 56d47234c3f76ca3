#pragma once

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Platform {

/// An orthographic camera looking down the z axis. Screen points are in pixels with the origin at
/// the bottom left; viewport points are 0..1 over the camera's viewport.
class Camera : public Component {
  public:
    float orthographicSize = 5;  // half the visible height in world units
    Rect viewport{0, 0, 1, 1};
    Color backgroundColor{0.98f, 0.96f, 0.9f, 1};
    int depth = 0;  // cameras with a higher depth draw later

    /// The first active camera (lowest depth, then tree order of activation).
    static Camera* Main();

    float Aspect() const;
    float PixelWidth() const;
    float PixelHeight() const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 vp) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 vp) const;
    /// World units per screen pixel.
    float UnitsPerPixel() const { return 2 * orthographicSize / PixelHeight(); }

  protected:
    void Activated() override;
    void Deactivated() override;
};

}  // namespace Platform
