/*
 * Moves a 3D point along a straight line, its three axes sharing the base class's eased progress.
 */
#pragma once

#include "platform/base/Math.h"
#include "tween/InterpolationBase.h"

namespace Velto::Tween {

class InterpolationVec3 final : public InterpolationBase<Platform::Vec3> {
  public:
    InterpolationVec3(const Timing& timing, Platform::Vec3 f, Platform::Vec3 t, bool autoPlay = false)
        : InterpolationBase(timing, f, t, autoPlay) {}

    // An easing that dips to -0.1 is clamped to 0 and holds at `_from`.
    Platform::Vec3 Lerp() const override { return detail::LerpUnit(_from, _to, Clamped()); }
};

}  // namespace Velto::Tween
