#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/base/Math.h"

namespace Platform::Sdl {

/// Half-open rectangle in output pixels (origin top left, y down).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

inline PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

inline PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

/// The parts of a outside b, as up to four rectangles that do not overlap.
void AppendDifference(const PixelRect& a, const PixelRect& b, std::vector<PixelRect>& out);

/// The nearest pixel boundary; every edge goes through this one rule, so an edge two pictures share
/// lands on the same boundary for both.
int Snap(float v);

/// No turn and no skew, so the corners can sit on whole pixels.
bool Upright(const Affine2D& m);

/// An upright rectangle's edges, each snapped on its own: rounding the position and the size
/// separately would let two pictures that share an edge land a pixel apart.
PixelRect SnappedEdges(const Affine2D& m, const Rect& r);

/// The pixels r covers once mapped by m.
PixelRect BoundsOf(const Affine2D& m, const Rect& r);

}  // namespace Platform::Sdl
