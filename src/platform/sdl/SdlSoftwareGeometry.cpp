#include "platform/sdl/SdlSoftwareGeometry.h"

#include <algorithm>
#include <cmath>

namespace Platform::Sdl {

// The software renderer finds a pixel's texel with 32-bit sums of texel coordinates times eight times
// the triangle's area in pixels: past 2^31 they wrap, and it reads pixels far outside the picture (a
// rotated picture the size of the screen, a crash where the memory before the picture is not mapped).
// Triangles that large are halved across their longest edge until every sum fits.
void SdlSoftwareGeometry::SplitLarge(std::vector<SDL_Vertex>& verts, std::vector<int>& indices, int textureW,
                                     int textureH) {
    // Half the limit, for the rounding of positions to the renderer's fixed point.
    const double largest = std::ldexp(1.0, 31) / 8.0 / std::max({textureW, textureH, 1}) / 2;
    auto area = [](const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
        return std::abs((static_cast<double>(b.position.x) - a.position.x) * (c.position.y - a.position.y) -
                        (static_cast<double>(b.position.y) - a.position.y) * (c.position.x - a.position.x)) /
               2;
    };
    bool any = false;
    for (std::size_t i = 0; i + 2 < indices.size() && !any; i += 3)
        any = area(verts[indices[i]], verts[indices[i + 1]], verts[indices[i + 2]]) > largest;
    if (!any) return;
    auto mid = [](const SDL_Vertex& a, const SDL_Vertex& b) {
        auto mix = [](Uint8 p, Uint8 q) { return static_cast<Uint8>((p + q + 1) / 2); };
        return SDL_Vertex{{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
                          {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
                           mix(a.color.a, b.color.a)},
                          {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
    };
    auto length = [](const SDL_Vertex& a, const SDL_Vertex& b) {
        return std::hypot(a.position.x - b.position.x, a.position.y - b.position.y);
    };
    _verts.clear();
    _indices.clear();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        _pieces.clear();
        _pieces.push_back({verts[indices[i]], verts[indices[i + 1]], verts[indices[i + 2]]});
        while (!_pieces.empty()) {
            std::array<SDL_Vertex, 3> t = _pieces.back();
            _pieces.pop_back();
            if (area(t[0], t[1], t[2]) <= largest) {
                for (const SDL_Vertex& v : t) {
                    _indices.push_back(static_cast<int>(_verts.size()));
                    _verts.push_back(v);
                }
                continue;
            }
            // Rotated so that the longest edge runs from t[0] to t[1].
            const float l01 = length(t[0], t[1]), l12 = length(t[1], t[2]), l20 = length(t[2], t[0]);
            if (l12 >= l01 && l12 >= l20) {
                t = {t[1], t[2], t[0]};
            } else if (l20 >= l01 && l20 >= l12) {
                t = {t[2], t[0], t[1]};
            }
            const SDL_Vertex m = mid(t[0], t[1]);
            _pieces.push_back({t[0], m, t[2]});
            _pieces.push_back({m, t[1], t[2]});
        }
    }
    verts.swap(_verts);
    indices.swap(_indices);
}

// The software renderer rasterises a blended triangle through a scratch picture the size of its whole
// bounds, on or off the frame: a sprite zoomed far past the edges would ask for gigabytes. Triangles
// reaching well outside are cut to the frame first.
void SdlSoftwareGeometry::ClipToTarget(std::vector<SDL_Vertex>& verts, std::vector<int>& indices, int targetW,
                                       int targetH) {
    const float w = static_cast<float>(targetW), h = static_cast<float>(targetH);
    bool far = false;
    for (const SDL_Vertex& v : verts)
        far = far || v.position.x < -w || v.position.x > 2 * w || v.position.y < -h || v.position.y > 2 * h;
    if (!far) return;
    auto lerp = [](const SDL_Vertex& a, const SDL_Vertex& b, float t) {
        auto mix = [t](Uint8 p, Uint8 q) {
            return static_cast<Uint8>(std::lround(static_cast<float>(p) + (static_cast<float>(q) - p) * t));
        };
        return SDL_Vertex{{a.position.x + (b.position.x - a.position.x) * t,
                           a.position.y + (b.position.y - a.position.y) * t},
                          {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
                           mix(a.color.a, b.color.a)},
                          {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                           a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
    };
    // One edge of the frame at a time: keep what lies on the inner side, cut where an edge crosses.
    auto clip = [&](auto distance) {
        _polygonWork.clear();
        for (std::size_t i = 0; i < _polygon.size(); ++i) {
            const SDL_Vertex& a = _polygon[i];
            const SDL_Vertex& b = _polygon[(i + 1) % _polygon.size()];
            const float da = distance(a), db = distance(b);
            if (da >= 0) _polygonWork.push_back(a);
            if ((da >= 0) != (db >= 0)) _polygonWork.push_back(lerp(a, b, da / (da - db)));
        }
        _polygon.swap(_polygonWork);
    };
    _verts.clear();
    _indices.clear();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        _polygon.clear();
        for (std::size_t k = 0; k < 3; ++k)
            _polygon.push_back(verts[static_cast<std::size_t>(indices[i + k])]);
        clip([](const SDL_Vertex& v) { return v.position.x + 1; });
        clip([w](const SDL_Vertex& v) { return w + 1 - v.position.x; });
        clip([](const SDL_Vertex& v) { return v.position.y + 1; });
        clip([h](const SDL_Vertex& v) { return h + 1 - v.position.y; });
        if (_polygon.size() < 3) continue;
        const int base = static_cast<int>(_verts.size());
        _verts.insert(_verts.end(), _polygon.begin(), _polygon.end());
        for (int k = 1; k + 1 < static_cast<int>(_polygon.size()); ++k) {
            _indices.push_back(base);
            _indices.push_back(base + k);
            _indices.push_back(base + k + 1);
        }
    }
    verts.swap(_verts);
    indices.swap(_indices);
}

}  // namespace Platform::Sdl
