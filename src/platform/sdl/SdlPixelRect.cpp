/*
 * Rounds mapped rectangles to whole output pixels and cuts one pixel rectangle out of another.
 */
#include "platform/sdl/SdlPixelRect.h"

namespace Platform::Sdl {

void AppendDifference(const PixelRect& a, const PixelRect& b, std::vector<PixelRect>& out) {
    const PixelRect i = Intersect(a, b);
    if (i.Empty()) {
        out.push_back(a);
        return;
    }
    // Bands above and below the overlap take a's full width; the side pieces are only as tall as
    // the overlap, so nothing is covered twice. Cutting {4,4,6,6} from {0,0,10,10} gives
    // {0,0,10,4}, {0,6,10,10}, {0,4,4,6} and {6,4,10,6}.
    if (a.y0 < i.y0) out.push_back({a.x0, a.y0, a.x1, i.y0});
    if (i.y1 < a.y1) out.push_back({a.x0, i.y1, a.x1, a.y1});
    if (a.x0 < i.x0) out.push_back({a.x0, i.y0, i.x0, i.y1});
    if (i.x1 < a.x1) out.push_back({i.x1, i.y0, a.x1, i.y1});
}

int Snap(float v) {
    constexpr float kFar = 1 << 30;  // far off the frame either way; keeps the conversion defined
    // Halves go up on both sides of zero: 2.5 becomes 3 and -2.5 becomes -2, so rounding doesn't
    // change direction at the origin.
    return static_cast<int>(std::floor(std::clamp(v, -kFar, kFar) + 0.5f));
}

bool Upright(const Affine2D& m) {
    constexpr float kEps = 1e-4f;
    return std::abs(m.b) <= kEps * std::abs(m.a) && std::abs(m.c) <= kEps * std::abs(m.d);
}

PixelRect SnappedEdges(const Affine2D& m, const Rect& r) {
    // Two opposite corners are enough only while m is upright; min and max put them in order when
    // it mirrors.
    const Vec3 p = m.Apply({r.x, r.y + r.height, 0}), q = m.Apply({r.x + r.width, r.y, 0});
    return {Snap(std::min(p.x, q.x)), Snap(std::min(p.y, q.y)), Snap(std::max(p.x, q.x)),
            Snap(std::max(p.y, q.y))};
}

PixelRect BoundsOf(const Affine2D& m, const Rect& r) {
    const Vec3 p[4] = {m.Apply({r.x, r.y, 0}), m.Apply({r.x + r.width, r.y, 0}),
                       m.Apply({r.x + r.width, r.y + r.height, 0}), m.Apply({r.x, r.y + r.height, 0})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec3& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return {Snap(x0), Snap(y0), Snap(x1), Snap(y1)};
}

}  // namespace Platform::Sdl
