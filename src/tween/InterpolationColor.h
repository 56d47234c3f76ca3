/*
 * Blends all four colour channels, alpha included, by the one eased progress that the base class
 * advances.
 */
#pragma once

#include "platform/base/Math.h"
#include "tween/InterpolationBase.h"

namespace Velto::Tween {

class InterpolationColor final : public InterpolationBase<Platform::Color> {
  public:
    // Without autoPlay, Run emits nothing until Start is called.
    InterpolationColor(const Timing& timing, Platform::Color f, Platform::Color t, bool autoPlay = false)
        : InterpolationBase(timing, f, t, autoPlay) {}

    Platform::Color Lerp() const override { return detail::LerpUnit(_from, _to, Clamped()); }
};

}  // namespace Velto::Tween
