#pragma once

#include <cmath>
#include <limits>

#include "platform/base/Math.h"

// Small numeric helpers shared by the motion classes. Internal to the tween library.
namespace Velto::Tween::detail {

inline constexpr float Pi = 3.1415927f;

constexpr float Clamp(float v, float lower, float upper) {
    return v < lower ? lower : (v <= upper ? v : upper);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}

/// Equal up to a relative 1e-6, with a floor of a few smallest normals so that 0 only matches 0.
inline bool Approximately(float a, float b) {
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    const float tolerance = std::fmax(1e-6f * scale, std::numeric_limits<float>::min() * 8.0f);
    return std::fabs(a - b) < tolerance;
}

/// from + (to - from) * c with c already in [0, 1]. The end of the range returns `to` itself:
/// the rounding of from + (to - from) would otherwise leave a finished motion a hair off target.
constexpr float LerpUnit(float from, float to, float c) {
    return c >= 1.0f ? to : from + (to - from) * c;
}
constexpr Platform::Vec2 LerpUnit(Platform::Vec2 from, Platform::Vec2 to, float c) {
    return {LerpUnit(from.x, to.x, c), LerpUnit(from.y, to.y, c)};
}
constexpr Platform::Vec3 LerpUnit(Platform::Vec3 from, Platform::Vec3 to, float c) {
    return {LerpUnit(from.x, to.x, c), LerpUnit(from.y, to.y, c), LerpUnit(from.z, to.z, c)};
}
constexpr Platform::Color LerpUnit(Platform::Color from, Platform::Color to, float c) {
    return {LerpUnit(from.r, to.r, c), LerpUnit(from.g, to.g, c), LerpUnit(from.b, to.b, c),
            LerpUnit(from.a, to.a, c)};
}

/// Elapsed fraction of a run. A zero-length run counts as complete, also on a zero dt.
constexpr float Fraction(float elapsed, float duration) {
    return duration > 0.0f ? elapsed / duration : 1.0f;
}

}  // namespace Velto::Tween::detail
