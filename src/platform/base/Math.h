/*
 * Provides plain value types for vectors, colours, boxes, rectangles and 2D transforms, nearly all
 * of it inline. A Vec2 widens to a Vec3 with z 0, so both can meet in one expression. Affine2D
 * takes Vec3 points but rotates only x and y, carrying z through a scale and offset of its own.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace Platform {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return x += o.x, y += o.y, *this; }
    constexpr Vec2& operator-=(Vec2 o) { return x -= o.x, y -= o.y, *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t is not clamped: from 0 to 10, t = 2 gives 20.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};
constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like a widening
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return x += o.x, y += o.y, z += o.z, *this; }
    constexpr Vec3& operator-=(Vec3 o) { return x -= o.x, y -= o.y, z -= o.z, *this; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};
constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

/// Colour with components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Each component, alpha included, is blended on its own, and t outside 0..1 can leave the
    // colour range.
    static constexpr Color Lerp(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
    /// From "#RRGGBB" or "#RRGGBBAA"; white when the text is not a colour.
    static Color FromHex(const char* hex);
};

/// Axis-aligned box given by centre and half extents.
struct Bounds {
    Vec3 center;
    // Half the size on each axis, so a box from 0 to 10 has centre 5 and extent 5.
    Vec3 extents;
    constexpr Vec3 Min() const { return center - extents; }
    constexpr Vec3 Max() const { return center + extents; }
    constexpr Vec3 Size() const { return extents * 2.0f; }
    // Corners at 2 and 10 give centre 6 and extent 4. The corners must be in order on each axis:
    // swapped, the extent is -4, and Contains() then fails for every point.
    static constexpr Bounds FromMinMax(Vec3 mn, Vec3 mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }
    /// Edges count as inside.
    constexpr bool Contains(Vec3 p) const {
        Vec3 a = Min(), b = Max();
        return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
    }
    // Grows this box to the smallest one that covers both. A default box is a point at the origin,
    // so start from a real box unless the origin should be included.
    constexpr void Encapsulate(const Bounds& o) {
        Vec3 a = Min(), b = Max(), c = o.Min(), d = o.Max();
        *this = FromMinMax({std::min(a.x, c.x), std::min(a.y, c.y), std::min(a.z, c.z)},
                           {std::max(b.x, d.x), std::max(b.y, d.y), std::max(b.z, d.z)});
    }
};

/// 2D rectangle given by its lower-left corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, so a point on the shared edge of two touching rectangles is
    // in both.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// 2D affine transform with a z lane (z is offset and scaled, never rotated).
struct Affine2D {
    // | a c tx |
    // | b d ty |
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float sz = 1, tz = 0;

    // Scales first, then rotates, then translates. With a turn of 90 degrees and a scale of 2, the
    // point (1, 0) goes to (0, 2) before the translation is added.
    static Affine2D TRS(Vec3 t, float rotDeg, Vec3 s) {
        const float r = rotDeg * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y, s.z, t.z};
    }
    // The right operand acts first, so (A * B).Apply(p) matches A.Apply(B.Apply(p)) up to
    // rounding. A move by 5 times a scale of 2 takes x = 1 to 7; the other order gives 12.
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, sz * o.sz,         sz * o.tz + tz};
    }
    Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz}; }
    // Leaves out the translation, as suits directions and offsets rather than positions.
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D Inverse() const {
        const float det = a * d - b * c;
        // A transform that flattens x and y to a line or point can't be undone; the result is then
        // the identity, z lane included.
        if (det == 0.0f) return {};
        const float id = 1.0f / det;
        // A zero z scale inverts to 0 rather than infinity, so z comes back as 0 while x and y
        // still invert.
        Affine2D r{d * id, -b * id, -c * id, a * id, 0, 0, sz == 0.0f ? 0.0f : 1.0f / sz, 0};
        // The offset is the old translation taken back through the inverted axes and negated. For
        // a scale of 2 and tx = 6, a is 0.5 and tx is -3, so x = 2 maps to 10 and back to 2.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        r.tz = -r.sz * tz;
        return r;
    }
    // This is the angle of the transformed x axis, so a negative x scale shows up as a half turn.
    float RotationDeg() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }
    Vec2 Scale() const {
        // x is never negative, and y takes the sign of the determinant. A scale of (-1, 1) thus
        // reads back as (1, -1), which together with the half turn from RotationDeg() describes
        // the same transform. The small floor avoids dividing by zero when the x axis has
        // collapsed.
        return {std::sqrt(a * a + b * b), (a * d - b * c) / std::max(1e-20f, std::sqrt(a * a + b * b))};
    }
};

}  // namespace Platform
