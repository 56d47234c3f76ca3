#pragma once

#include "platform/base/Math.h"

namespace Velto {

/// A pair of whole numbers: screen sizes in pixels, grid cells, counts per axis.
struct Vec2Int {
    int x = 0;
    int y = 0;

    constexpr Vec2Int() = default;
    constexpr Vec2Int(int x_, int y_) : x(x_), y(y_) {}

    constexpr bool operator==(const Vec2Int&) const = default;
    constexpr Vec2Int operator+(Vec2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2Int operator-(Vec2Int o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2Int operator*(int s) const { return {x * s, y * s}; }
    constexpr Platform::Vec2 ToVec2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
};

}  // namespace Velto
