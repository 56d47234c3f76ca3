/*
 * Helpers that compute new vectors, or simple facts, from 2D and 3D vectors. Arguments are taken
 * by value, so the caller's vector stays as it was and the returned one has to be stored. The
 * single-axis helpers copy the other components through, which lets a 3D point move in x or y and
 * keep its depth.
 */
#pragma once

#include <algorithm>

#include "core/MathExtensions.h"
#include "platform/base/Math.h"

namespace Velto {

struct Vec2Ext {
    using Vec2 = Platform::Vec2;
    using Vec3 = Platform::Vec3;

    static constexpr Vec2 Add(Vec2 v, Vec2 other) { return v + other; }
    static constexpr Vec2 Add(Vec2 v, float x, float y) { return {v.x + x, v.y + y}; }
    static constexpr Vec2 AddX(Vec2 v, float dx) { return {v.x + dx, v.y}; }
    static constexpr Vec2 AddY(Vec2 v, float dy) { return {v.x, v.y + dy}; }
    static constexpr Vec2 SetX(Vec2 v, float x) { return {x, v.y}; }
    static constexpr Vec2 SetY(Vec2 v, float y) { return {v.x, y}; }
    static constexpr Vec2 Mul(Vec2 v, float k) { return v * k; }
    /// The larger component.
    static constexpr float Max(Vec2 v) { return std::max(v.x, v.y); }
    static constexpr Vec3 ToVector3(Vec2 v) { return {v.x, v.y, 0}; }
    static bool IsZero(Vec2 v) {
        return MathExtensions::Approximately(v.x, 0) && MathExtensions::Approximately(v.y, 0);
    }
    /// A point part way from v to other (t clamped to 0..1), then shifted: how curved moves place
    /// their control point.
    static constexpr Vec2 LerpWithOffset(Vec2 v, Vec2 other, float t, Vec2 offset) {
        // The offset is added whole whatever t is: from (0, 0) to (10, 0) with t 0.5 and offset
        // (0, 3) the result is (5, 3), and t 0 gives (0, 3), not the start point.
        return v + (other - v) * MathExtensions::Clamp(t, 0.0f, 1.0f) + offset;
    }
    /// Each component scaled by its own random factor in [-range, range].
    static Vec2 Randomize(Vec2 v, float range) {
        // Two separate draws, so the direction can change as well as the length. A component that
        // is zero stays zero.
        const float r1 = FloatExt::Random(-range, range);
        const float r2 = FloatExt::Random(-range, range);
        return {v.x * r1, v.y * r2};
    }
};

struct Vec3Ext {
    using Vec2 = Platform::Vec2;
    using Vec3 = Platform::Vec3;

    static constexpr Vec3 Add(Vec3 v, Vec3 other) { return v + other; }
    static constexpr Vec3 AddX(Vec3 v, float dx) { return {v.x + dx, v.y, v.z}; }
    static constexpr Vec3 AddY(Vec3 v, float dy) { return {v.x, v.y + dy, v.z}; }
    static constexpr Vec3 SetX(Vec3 v, float x) { return {x, v.y, v.z}; }
    static constexpr Vec3 SetY(Vec3 v, float y) { return {v.x, y, v.z}; }
    static constexpr Vec3 SetZ(Vec3 v, float z) { return {v.x, v.y, z}; }
    static constexpr Vec3 Mul(Vec3 v, float k) { return v * k; }
    // Drops z for good: going back through ToVector3 puts the point at depth 0.
    static constexpr Vec2 ToVector2(Vec3 v) { return {v.x, v.y}; }
    static constexpr Vec3 LerpWithOffset(Vec3 v, Vec3 other, float t, Vec3 offset) {
        // z is blended and shifted like x and y, so ends at different depths change the depth
        // along the way.
        return v + (other - v) * MathExtensions::Clamp(t, 0.0f, 1.0f) + offset;
    }
};

}  // namespace Velto
