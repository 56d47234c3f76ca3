#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIRect.h"
#include "platform/World.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SdlTexture.h"

namespace Platform::Sdl {
namespace {

const SdlRenderer* g_loaderOwner = nullptr;

/// Half-open rectangle in output pixels (origin top left, y down).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The parts of a outside b, as up to four rectangles that do not overlap.
void AppendDifference(const PixelRect& a, const PixelRect& b, std::vector<PixelRect>& out) {
    const PixelRect i = Intersect(a, b);
    if (i.Empty()) {
        out.push_back(a);
        return;
    }
    if (a.y0 < i.y0) out.push_back({a.x0, a.y0, a.x1, i.y0});
    if (i.y1 < a.y1) out.push_back({a.x0, i.y1, a.x1, a.y1});
    if (a.x0 < i.x0) out.push_back({a.x0, i.y0, i.x0, i.y1});
    if (i.x1 < a.x1) out.push_back({i.x1, i.y0, a.x1, i.y1});
}

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_BlendMode BlendOf(Material material) {
    return material == Material::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_Color ToSdl(Color c, float alpha = 1) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * alpha)};
}

// The camera's world-to-screen mapping is affine; reading it off three points keeps it in step with
// whatever the camera itself does.
Affine2D CameraToScreen(const Camera& cam) {
    const Vec3 o = cam.WorldToScreenPoint({0, 0, 0});
    const Vec3 ex = cam.WorldToScreenPoint({1, 0, 0});
    const Vec3 ey = cam.WorldToScreenPoint({0, 1, 0});
    return {ex.x - o.x, ex.y - o.y, ey.x - o.x, ey.y - o.y, o.x, o.y};
}

// The nearest pixel boundary; every edge goes through this one rule, so an edge two pictures share
// lands on the same boundary for both.
int Snap(float v) {
    constexpr float kFar = 1 << 30;  // far off the frame either way; keeps the conversion defined
    return static_cast<int>(std::floor(std::clamp(v, -kFar, kFar) + 0.5f));
}

// No turn and no skew, so the corners can sit on whole pixels.
bool Upright(const Affine2D& m) {
    constexpr float kEps = 1e-4f;
    return std::abs(m.b) <= kEps * std::abs(m.a) && std::abs(m.c) <= kEps * std::abs(m.d);
}

// An upright rectangle's edges, each snapped on its own: rounding the position and the size separately
// would let two pictures that share an edge land a pixel apart.
PixelRect SnappedEdges(const Affine2D& m, const Rect& r) {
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

struct DrawItem {
    // Sorted by these four: the order it sorts at (its group's, if any), the tree position of what
    // sorts (the group's node or the item itself), its own order within the group, its tree position.
    int order = 0;
    int groupSeq = 0;
    int innerOrder = 0;
    int seq = 0;
    SpriteRenderer* sprite = nullptr;
    ParticleSystem* particles = nullptr;
    Text* text = nullptr;  // a label in the world, outside every canvas
    Affine2D world;
};

// A mask as the world pass found it: its picture (none: a solid rectangle), where it lands on the
// output and the pixels its bounds cover.
struct MaskItem {
    SdlTexture* texture = nullptr;
    Affine2D toOutput;
    Rect local;
    PixelRect bounds;
};

struct SortGroup {
    bool active = false;
    int order = 0;
    int seq = 0;
};

// What a quad is textured with; no texture draws the quad in its colour. A sprite's picture is decoded
// once the size it is drawn at is known (Resolve).
struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0;  // texels of texture
    int height = 0;
    bool opaque = false;
    SdlTexture* owner = nullptr;  // decodes the picture and keeps scaled copies for the software renderer
    Material material = Material::Normal;
};

Picture PictureOf(SdlTexture& t, Material material) {
    return {nullptr, 0, 0, false, &t, material};
}

// Decodes the owner's picture for a quad drawn by m over r with uv; false when there is nothing to draw.
bool Resolve(Picture& p, const Affine2D& m, const Rect& r, const float (&uv)[4]) {
    if (!p.owner || p.texture) return true;
    const float du = std::max(std::abs(uv[2] - uv[0]), 1e-6f), dv = std::max(std::abs(uv[3] - uv[1]), 1e-6f);
    const float sx =
        std::hypot(m.a, m.b) * std::abs(r.width) / du / static_cast<float>(std::max(1, p.owner->Width()));
    const float sy =
        std::hypot(m.c, m.d) * std::abs(r.height) / dv / static_cast<float>(std::max(1, p.owner->Height()));
    // An upright picture drawn whole, larger than it was baked, is decoded at the very size it lands
    // on, so that the software renderer needs no enlarged copy beside it.
    int exactW = 0, exactH = 0;
    if (Upright(m) && m.a > 0 && m.d < 0 && uv[0] == 0 && uv[1] == 0 && uv[2] == 1 && uv[3] == 1) {
        const PixelRect e = SnappedEdges(m, r);
        exactW = e.x1 - e.x0, exactH = e.y1 - e.y0;
    }
    p.texture = p.owner->Get(p.material, std::max(sx, sy), exactW, exactH);
    if (!p.texture) return false;
    p.width = p.owner->TexelWidth();
    p.height = p.owner->TexelHeight();
    p.opaque = p.owner->Opaque();
    return true;
}

struct CanvasItem {
    Canvas* canvas = nullptr;
    int seq = 0;
};

}  // namespace

struct SdlRenderer::Impl {
    explicit Impl(SDL_Renderer* r) : renderer(r), link(std::make_shared<RendererLink>()), text(r) {
        link->renderer = r;
        SDL_RendererInfo info;
        software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        link->software = software;
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() {
        if (coverage) SDL_DestroyTexture(coverage);
        if (layer) SDL_DestroyTexture(layer);
    }

    SDL_Renderer* renderer;
    bool software = false;
    std::shared_ptr<RendererLink> link;
    TextCache text;
    int outW = 1, outH = 1;
    // The size of what is drawn into: the output, or a scratch picture while a mask is applied.
    int targetW = 1, targetH = 1;
    Affine2D screenToOutput;
    Affine2D worldToOutput;
    PixelRect view;
    bool viewIsWholeOutput = true;
    int seq = 0;
    long frame = 0;

    // Reused every frame, so that a steady scene draws without touching the heap.
    std::vector<DrawItem> items;
    std::vector<MaskItem> masks;
    std::vector<PixelRect> clips;
    std::vector<CanvasItem> canvases;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    std::vector<SDL_Vertex> clippedVerts;
    std::vector<int> clippedIndices;
    std::vector<SDL_Vertex> polygon;
    std::vector<SDL_Vertex> polygonWork;
    std::vector<std::array<SDL_Vertex, 3>> pieces;

    // Masks follow their picture's alpha. What the masks of a frame cover is drawn once, when the first
    // renderer that asks for masks needs it, into `coverage` (its alpha is the union of the masks).
    // A masked sprite is drawn into `layer`, its alpha multiplied by the coverage (or by what the
    // coverage leaves), and the layer is drawn in its place. Renderers that blend with custom factors
    // do the multiplying themselves; the software renderer does it on the pixels.
    PixelRect maskArea;
    bool coverageBuilt = false;
    bool coverageOk = false;
    bool blendChecked = false;
    bool customBlend = false;
    SDL_BlendMode keepInside = SDL_BLENDMODE_INVALID;
    SDL_BlendMode eraseOutside = SDL_BLENDMODE_INVALID;
    SDL_Texture* coverage = nullptr;
    int coverageW = 0, coverageH = 0;
    std::vector<Uint8> coverageAlpha;
    SDL_Texture* layer = nullptr;
    int layerW = 0, layerH = 0;
    std::vector<Uint32> pixels;
    // While set: draws go through these pieces only, with this blend mode.
    bool clipToList = false;
    int insideCanvas = 0;  // while collecting the world: canvases the walk is in (their texts are UI)
    std::optional<SDL_BlendMode> forcedBlend;

    void BeginFrame();
    void SweepPictures();
    void DropLeftBehind();
    void DrawWorld(World& world, const Camera& cam);
    void Collect(Node& node, const Affine2D& parent, SortGroup group);
    void DrawSprite(const DrawItem& item, const Affine2D& toOutput);
    void DrawMaskedSprite(const DrawItem& item);
    void DrawClipped(const DrawItem& item, const PixelRect& r, bool within);
    void DrawWorldText(const DrawItem& item);
    bool DrawThroughLayer(const DrawItem& item, const PixelRect& r, bool inside);
    void BuildCoverage();
    bool EnsureTarget(SDL_Texture*& texture, int& w, int& h, int needW, int needH);
    void BeginTarget(SDL_Texture* texture, int w, int h);
    void EndTarget();
    SDL_BlendMode BlendFor(Material material, bool replaces = false) const;
    void DrawParticles(const ParticleSystem& ps);
    void DrawCanvases(World& world);
    void CollectCanvases(Node& node);
    void DrawUI(Node& node, const Affine2D& parent, float alpha);
    void DrawImage(Image& image, const Affine2D& m, float alpha);
    void DrawText(Text& text, const Affine2D& m, float alpha);

    SdlTexture* TextureOf(const Sprite* sprite) const;
    void SetClip(const PixelRect* r);
    void PushCorners(Vec2 bl, Vec2 br, Vec2 tr, Vec2 tl, float u0, float v0, float u1, float v1, SDL_Color c);
    void PushQuad(const Affine2D& m, const Rect& r, float u0, float v0, float u1, float v1, SDL_Color c);
    void PushRadial(const Affine2D& m, const Rect& r, float fill, SDL_Color c);
    void Flush(SDL_Texture* texture, Material material);
    void ClipToOutput();
    void SplitLargeTriangles(SDL_Texture* texture);
    template <class F>
    void ForEachClip(F&& draw, const PixelRect* covers = nullptr);
    bool TryCopy(const Affine2D& m, const Rect& r, const float (&uv)[4], SDL_Color c, const Picture& picture,
                 Material material);
    void DrawQuad(const Affine2D& m, const Rect& r, const float (&uv)[4], SDL_Color c, Picture picture,
                  Material material);
};

void SdlRenderer::Impl::BeginFrame() {
    SDL_RenderSetClipRect(renderer, nullptr);
    if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0 || outW <= 0 || outH <= 0) outW = outH = 1;
    targetW = outW, targetH = outH;
    // Normally the screen the app lays out for is the output itself; while a resize is on its way the
    // two differ for a frame, and stretching beats drawing into a corner.
    const float sx = static_cast<float>(outW) / static_cast<float>(Screen::Width());
    const float sy = static_cast<float>(outH) / static_cast<float>(Screen::Height());
    screenToOutput = {sx, 0, 0, -sy, 0, static_cast<float>(outH)};
}

// Pictures that are not drawn any more let go of their pixels: a scene's hidden pages and closed panels
// and the last scene's sprites still in the resource cache hold no memory once they have gone.
void SdlRenderer::Impl::SweepPictures() {
    constexpr long kEvery = 10;
    if (frame % kEvery != 0) return;
    auto& held = link->holding;
    for (std::size_t i = held.size(); i-- > 0;)
        if (held[i]->Sweep(frame)) {
            held[i] = held.back();
            held.pop_back();
        }
}

// A scene that has gone leaves its sprites in the resource cache. The big pictures among them let go
// before anything of the next scene is decoded, so a scene change never holds both scenes' backgrounds.
void SdlRenderer::Impl::DropLeftBehind() {
    constexpr std::size_t kBig = 1 << 20;
    Resources::UnloadUnusedSprites([this](const Sprite& s) {
        const SdlTexture* t = TextureOf(&s);
        return t && t->HeldBytes() >= kBig;
    });
}

SdlTexture* SdlRenderer::Impl::TextureOf(const Sprite* sprite) const {
    if (!sprite) return nullptr;
    auto* t = static_cast<SdlTexture*>(sprite->texture.get());
    // A sprite still holding a texture of an earlier renderer is not drawable here.
    return t && t->Link() == link.get() ? t : nullptr;
}

void SdlRenderer::Impl::SetClip(const PixelRect* r) {
    if (!r) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const SDL_Rect rect{r->x0, r->y0, r->x1 - r->x0, r->y1 - r->y0};
    SDL_RenderSetClipRect(renderer, &rect);
}

void SdlRenderer::Impl::PushCorners(Vec2 bl, Vec2 br, Vec2 tr, Vec2 tl, float u0, float v0, float u1,
                                    float v1, SDL_Color c) {
    const int base = static_cast<int>(verts.size());
    verts.push_back({{bl.x, bl.y}, c, {u0, v1}});
    verts.push_back({{br.x, br.y}, c, {u1, v1}});
    verts.push_back({{tr.x, tr.y}, c, {u1, v0}});
    verts.push_back({{tl.x, tl.y}, c, {u0, v0}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

// r is in the space m maps from, y up; (u0, v0) is the texture's top left.
void SdlRenderer::Impl::PushQuad(const Affine2D& m, const Rect& r, float u0, float v0, float u1, float v1,
                                 SDL_Color c) {
    const Vec3 bl = m.Apply({r.x, r.y, 0}), br = m.Apply({r.x + r.width, r.y, 0});
    const Vec3 tr = m.Apply({r.x + r.width, r.y + r.height, 0}), tl = m.Apply({r.x, r.y + r.height, 0});
    PushCorners(bl.XY(), br.XY(), tr.XY(), tl.XY(), u0, v0, u1, v1, c);
}

// A clock hand sweeping clockwise from twelve o'clock: a fan from the centre through the rectangle's
// corners the sweep has passed.
void SdlRenderer::Impl::PushRadial(const Affine2D& m, const Rect& r, float fill, SDL_Color c) {
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const Vec2 centre = r.Center();
    constexpr float kDeg = 3.14159265358979f / 180.0f;
    const float end = fill * 360.0f;
    const float corner = std::atan2(hw, hh) / kDeg;
    const float stops[] = {0, corner, 180 - corner, 180 + corner, 360 - corner, end};
    auto emit = [&](float deg) {
        const float dx = std::sin(deg * kDeg), dy = std::cos(deg * kDeg);
        const float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f;
        const float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        const Vec2 p{centre.x + dx * t, centre.y + dy * t};
        const Vec3 o = m.Apply({p.x, p.y, 0});
        const float u = r.width > 0 ? (p.x - r.x) / r.width : 0;
        const float v = r.height > 0 ? 1 - (p.y - r.y) / r.height : 0;
        verts.push_back({{o.x, o.y}, c, {u, v}});
    };
    const int base = static_cast<int>(verts.size());
    const Vec3 o = m.Apply({centre.x, centre.y, 0});
    verts.push_back({{o.x, o.y}, c, {0.5f, 0.5f}});
    int rim = 0;
    for (float s : stops) {
        if (s > end) continue;
        emit(s);
        if (++rim >= 2) {
            indices.push_back(base);
            indices.push_back(base + rim - 1);
            indices.push_back(base + rim);
        }
    }
}

template <class F>
void SdlRenderer::Impl::ForEachClip(F&& draw, const PixelRect* covers) {
    // Triangles skip the clips they miss.
    auto misses = [covers](const PixelRect& clip) { return covers && Intersect(clip, *covers).Empty(); };
    if (!clipToList) {
        if (!viewIsWholeOutput && misses(view)) return;
        SetClip(viewIsWholeOutput ? nullptr : &view);
        draw();
        return;
    }
    for (const PixelRect& p : clips) {
        if (p.Empty() || misses(p)) continue;
        SetClip(&p);
        draw();
    }
}

SDL_BlendMode SdlRenderer::Impl::BlendFor(Material material, bool replaces) const {
    if (forcedBlend) return *forcedBlend;
    return replaces ? SDL_BLENDMODE_NONE : BlendOf(material);
}

void SdlRenderer::Impl::Flush(SDL_Texture* texture, Material material) {
    if (indices.empty()) {
        verts.clear();
        return;
    }
    if (software) ClipToOutput();
    if (software && texture) SplitLargeTriangles(texture);
    if (texture) {
        SDL_SetTextureBlendMode(texture, BlendFor(material));
        // The vertices carry the tint; a tint left on the texture by a copy must not apply twice.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer, BlendFor(material));
    }
    PixelRect covers{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                     std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    for (const SDL_Vertex& v : verts) {
        covers.x0 = std::min(covers.x0, static_cast<int>(std::floor(v.position.x)) - 1);
        covers.y0 = std::min(covers.y0, static_cast<int>(std::floor(v.position.y)) - 1);
        covers.x1 = std::max(covers.x1, static_cast<int>(std::ceil(v.position.x)) + 1);
        covers.y1 = std::max(covers.y1, static_cast<int>(std::ceil(v.position.y)) + 1);
    }
    ForEachClip(
        [&] {
            SDL_RenderGeometry(renderer, texture, verts.data(), static_cast<int>(verts.size()),
                               indices.data(), static_cast<int>(indices.size()));
        },
        &covers);
    verts.clear();
    indices.clear();
}

// The software renderer finds a pixel's texel with 32-bit sums of texel coordinates times eight times
// the triangle's area in pixels: past 2^31 they wrap, and it reads pixels far outside the picture (a
// rotated picture the size of the screen, a crash where the memory before the picture is not mapped).
// Triangles that large are halved across their longest edge until every sum fits.
void SdlRenderer::Impl::SplitLargeTriangles(SDL_Texture* texture) {
    int w = 0, h = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return;
    // Half the limit, for the rounding of positions to the renderer's fixed point.
    const double largest = std::ldexp(1.0, 31) / 8.0 / std::max({w, h, 1}) / 2;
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
    clippedVerts.clear();
    clippedIndices.clear();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        pieces.clear();
        pieces.push_back({verts[indices[i]], verts[indices[i + 1]], verts[indices[i + 2]]});
        while (!pieces.empty()) {
            std::array<SDL_Vertex, 3> t = pieces.back();
            pieces.pop_back();
            if (area(t[0], t[1], t[2]) <= largest) {
                for (const SDL_Vertex& v : t) {
                    clippedIndices.push_back(static_cast<int>(clippedVerts.size()));
                    clippedVerts.push_back(v);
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
            pieces.push_back({t[0], m, t[2]});
            pieces.push_back({m, t[1], t[2]});
        }
    }
    verts.swap(clippedVerts);
    indices.swap(clippedIndices);
}

// The software renderer rasterises a blended triangle through a scratch picture the size of its whole
// bounds, on or off the frame: a sprite zoomed far past the edges would ask for gigabytes. Triangles
// reaching well outside are cut to the frame first (the usual ones pass untouched).
void SdlRenderer::Impl::ClipToOutput() {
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
        polygonWork.clear();
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const SDL_Vertex& a = polygon[i];
            const SDL_Vertex& b = polygon[(i + 1) % polygon.size()];
            const float da = distance(a), db = distance(b);
            if (da >= 0) polygonWork.push_back(a);
            if ((da >= 0) != (db >= 0)) polygonWork.push_back(lerp(a, b, da / (da - db)));
        }
        polygon.swap(polygonWork);
    };
    clippedVerts.clear();
    clippedIndices.clear();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        polygon.clear();
        for (std::size_t k = 0; k < 3; ++k)
            polygon.push_back(verts[static_cast<std::size_t>(indices[i + k])]);
        clip([](const SDL_Vertex& v) { return v.position.x + 1; });
        clip([w](const SDL_Vertex& v) { return w + 1 - v.position.x; });
        clip([](const SDL_Vertex& v) { return v.position.y + 1; });
        clip([h](const SDL_Vertex& v) { return h + 1 - v.position.y; });
        if (polygon.size() < 3) continue;
        const int base = static_cast<int>(clippedVerts.size());
        clippedVerts.insert(clippedVerts.end(), polygon.begin(), polygon.end());
        for (int k = 1; k + 1 < static_cast<int>(polygon.size()); ++k) {
            clippedIndices.push_back(base);
            clippedIndices.push_back(base + k);
            clippedIndices.push_back(base + k + 1);
        }
    }
    verts.swap(clippedVerts);
    indices.swap(clippedIndices);
}

// Most pictures are upright rectangles on screen. Those go through the renderer's copy, which the
// software renderer does far faster than triangles; turned, mirrored or skewed ones take the
// triangles, which (unlike the software renderer's turning copy) need no scratch pictures every frame.
// uv is u0, v0, u1, v1, with u0 > u1 or v0 > v1 for a flip.
bool SdlRenderer::Impl::TryCopy(const Affine2D& m, const Rect& r, const float (&uv)[4], SDL_Color c,
                                const Picture& picture, Material material) {
    if (uv[0] > uv[2] || uv[1] > uv[3] || !Upright(m)) return false;
    // Output y grows downwards: upright means the local x axis points right and the local y axis up.
    if (m.a <= 0 || m.d >= 0) return false;
    const PixelRect e = SnappedEdges(m, r);
    if (e.Empty()) return true;
    const SDL_FRect dst{static_cast<float>(e.x0), static_cast<float>(e.y0), static_cast<float>(e.x1 - e.x0),
                        static_cast<float>(e.y1 - e.y0)};
    if (!picture.texture) {
        SDL_SetRenderDrawBlendMode(renderer, BlendFor(material));
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        ForEachClip([&] { SDL_RenderFillRectF(renderer, &dst); });
        return true;
    }
    const float tw = static_cast<float>(picture.width), th = static_cast<float>(picture.height);
    const int s0 = static_cast<int>(std::lround(uv[0] * tw)), s1 = static_cast<int>(std::lround(uv[2] * tw));
    const int t0 = static_cast<int>(std::lround(uv[1] * th)), t1 = static_cast<int>(std::lround(uv[3] * th));
    if (s1 <= s0 || t1 <= t0) return true;
    SDL_Rect src{s0, t0, s1 - s0, t1 - t0};
    SDL_FRect to = dst;
    SDL_Texture* texture = picture.texture;
    // An opaque picture drawn untinted replaces what is under it: a copy, not a blend.
    const bool replaces = picture.opaque && c.a == 255 && c.r == 255 && c.g == 255 && c.b == 255 &&
                          material != Material::Additive;
    const int w = e.x1 - e.x0, h = e.y1 - e.y0;
    // The software renderer scales through scratch pictures whenever it blends, tints or reaches past
    // the edge of the frame; a kept copy of the whole picture at the drawn scale makes every one of
    // those a plain blit, and a fill that grows only moves the edge of the part taken from it.
    if (software && picture.owner && (w != src.w || h != src.h)) {
        const float fullW = m.a * r.width / (uv[2] - uv[0]), fullH = -m.d * r.height / (uv[3] - uv[1]);
        // Zoomed far past the frame, a copy would be huge; the triangles only touch what is seen.
        if (fullW * fullH > 4.0f * static_cast<float>(outW) * static_cast<float>(outH)) return false;
        // Along an axis drawn whole the copy is exactly the snapped size, so the edges stay where they
        // were snapped to; a part of the picture keeps the edge it shares with the whole one.
        const bool wholeU = uv[0] <= 0 && uv[2] >= 1, wholeV = uv[1] <= 0 && uv[3] >= 1;
        const int fw = wholeU ? w : static_cast<int>(std::lround(fullW));
        const int fh = wholeV ? h : static_cast<int>(std::lround(fullH));
        if (SDL_Texture* scaled = picture.owner->Scaled(texture, fw, fh, frame)) {
            texture = scaled;
            auto part = [](float u0, float u1, float full, int size, int drawn, int lo, int hi, int& from,
                           float& at) {
                const int n = std::min(drawn, size);
                if (u0 > 0 && u1 >= 1) {
                    from = size - n, at = static_cast<float>(hi - n);
                } else {
                    from = std::clamp(static_cast<int>(std::lround(u0 * full)), 0, size - n);
                    at = static_cast<float>(lo);
                }
                return n;
            };
            src.w = part(uv[0], uv[2], fullW, fw, w, e.x0, e.x1, src.x, to.x);
            src.h = part(uv[1], uv[3], fullH, fh, h, e.y0, e.y1, src.y, to.y);
            to.w = static_cast<float>(src.w), to.h = static_cast<float>(src.h);
        }
    }
    SDL_SetTextureBlendMode(texture, BlendFor(material, replaces));
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    ForEachClip([&] { SDL_RenderCopyF(renderer, texture, &src, &to); });
    return true;
}

void SdlRenderer::Impl::DrawQuad(const Affine2D& m, const Rect& r, const float (&uv)[4], SDL_Color c,
                                 Picture picture, Material material) {
    // What lands wholly off the picture being drawn is neither drawn nor decoded: the pages of a scene
    // waiting beside the screen cost nothing.
    if (Intersect(BoundsOf(m, r), {-1, -1, targetW + 1, targetH + 1}).Empty()) return;
    if (!Resolve(picture, m, r, uv)) return;
    if (TryCopy(m, r, uv, c, picture, material)) return;
    if (Upright(m)) {
        // Mirrored pictures take the triangles; their edges snap as the copies' do.
        auto at = [&](float x, float y) {
            const Vec3 p = m.Apply({x, y, 0});
            return Vec2{static_cast<float>(Snap(p.x)), static_cast<float>(Snap(p.y))};
        };
        PushCorners(at(r.x, r.y), at(r.x + r.width, r.y), at(r.x + r.width, r.y + r.height),
                    at(r.x, r.y + r.height), uv[0], uv[1], uv[2], uv[3], c);
    } else {
        PushQuad(m, r, uv[0], uv[1], uv[2], uv[3], c);
    }
    Flush(picture.texture, material);
}

void SdlRenderer::Impl::Collect(Node& node, const Affine2D& parent, SortGroup group) {
    if (!node.ActiveSelf()) return;
    const Affine2D m = parent * node.LocalMatrix();
    const int nodeSeq = seq++;
    const auto& comps = node.Components();
    const bool canvas = node.GetComponent<Canvas>() != nullptr;
    insideCanvas += canvas ? 1 : 0;
    for (const auto& c : comps)
        if (auto* g = dynamic_cast<SortingGroup*>(c.get()); g && g->IsEnabled()) {
            group = {true, g->sortingOrder, nodeSeq};
            break;
        }
    for (const auto& c : comps) {
        if (!c->IsEnabled()) continue;
        DrawItem item;
        int own = 0;
        if (auto* sr = dynamic_cast<SpriteRenderer*>(c.get())) {
            if (!sr->sprite || sr->color.a <= 0) continue;
            item.sprite = sr;
            item.world = m;
            own = sr->sortingOrder;
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) {
            if (ps->Particles().empty()) continue;
            item.particles = ps;
            own = ps->sortingOrder;
        } else if (auto* text = dynamic_cast<Text*>(c.get())) {
            if (insideCanvas > 0 || text->text.empty() || text->color.a <= 0 || !node.Rect()) continue;
            item.text = text;
            item.world = m;
        } else if (auto* mask = dynamic_cast<SpriteMask*>(c.get())) {
            if (!mask->sprite) continue;
            const Affine2D toOutput = worldToOutput * m;
            const Rect local = mask->sprite->LocalRect();
            masks.push_back({TextureOf(mask->sprite.get()), toOutput, local, BoundsOf(toOutput, local)});
            continue;
        } else {
            continue;
        }
        item.seq = seq++;
        if (group.active) {
            item.order = group.order, item.groupSeq = group.seq, item.innerOrder = own;
        } else {
            item.order = own, item.groupSeq = item.seq;
        }
        items.push_back(item);
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) Collect(*node.Child(i), m, group);
    insideCanvas -= canvas ? 1 : 0;
}

void SdlRenderer::Impl::DrawWorldText(const DrawItem& item) {
    Text& text = *item.text;
    const Affine2D toOutput = worldToOutput * item.world;
    if (text.maskInteraction != MaskInteraction::VisibleInsideMask) {
        DrawText(text, toOutput, 1);
        return;
    }
    // Glyphs have no coverage of their own to blend through: the masks' bounds clip them.
    const PixelRect r = Intersect(maskArea, view);
    if (r.Empty()) return;
    clips.assign(1, r);
    clipToList = true;
    DrawText(text, toOutput, 1);
    clipToList = false;
}

void SdlRenderer::Impl::DrawSprite(const DrawItem& item, const Affine2D& toOutput) {
    const SpriteRenderer& sr = *item.sprite;
    SdlTexture* t = TextureOf(sr.sprite.get());
    if (!t) return;
    float uv[4] = {0, 0, 1, 1};
    if (sr.flipX) std::swap(uv[0], uv[2]);
    if (sr.flipY) std::swap(uv[1], uv[3]);
    DrawQuad(toOutput * item.world, sr.sprite->LocalRect(), uv, ToSdl(sr.color), PictureOf(*t, sr.material),
             sr.material);
}

// Within r, or (within false) in the rest of the view around it.
void SdlRenderer::Impl::DrawClipped(const DrawItem& item, const PixelRect& r, bool within) {
    clips.clear();
    if (within)
        clips.push_back(r);
    else
        AppendDifference(view, r, clips);
    clipToList = true;
    DrawSprite(item, worldToOutput);
    clipToList = false;
}

// Only the part of the sprite over the masks' area goes through the scratch picture; the rest of a
// sprite visible outside the masks is drawn as usual around it. Where the coverage under the sprite is
// all or nothing, no scratch picture is needed at all.
void SdlRenderer::Impl::DrawMaskedSprite(const DrawItem& item) {
    const bool inside = item.sprite->maskInteraction == MaskInteraction::VisibleInsideMask;
    const PixelRect b = BoundsOf(worldToOutput * item.world, item.sprite->sprite->LocalRect());
    const PixelRect r = Intersect({b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y1 + 1}, maskArea);
    if (r.Empty()) {
        if (!inside) DrawSprite(item, worldToOutput);
        return;
    }
    if (!coverageBuilt) BuildCoverage();
    if (coverageOk && !customBlend) {
        bool none = true, full = true;
        const int stride = maskArea.x1 - maskArea.x0;
        for (int y = r.y0; y < r.y1 && (none || full); ++y) {
            const Uint8* row = coverageAlpha.data() + static_cast<std::ptrdiff_t>(y - maskArea.y0) * stride +
                               (r.x0 - maskArea.x0);
            for (int x = 0; x < r.x1 - r.x0; ++x) {
                none = none && row[x] == 0;
                full = full && row[x] == 255;
            }
        }
        if (none) {
            if (!inside) DrawSprite(item, worldToOutput);
            return;
        }
        if (full) {
            DrawClipped(item, r, inside);
            return;
        }
    }
    if (coverageOk && DrawThroughLayer(item, r, inside)) {
        if (!inside) DrawClipped(item, r, false);
        return;
    }
    // Without scratch pictures a mask can only be its bounds.
    DrawClipped(item, r, inside);
}

bool SdlRenderer::Impl::EnsureTarget(SDL_Texture*& texture, int& w, int& h, int needW, int needH) {
    if (texture && w >= needW && h >= needH) return true;
    if (texture) SDL_DestroyTexture(texture);
    // Grown to the largest size asked for, so that a steady scene makes its scratch pictures once.
    w = std::max(w, needW), h = std::max(h, needH);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!texture) {
        w = h = 0;
        return false;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return true;
}

// Draws into the top left w x h of texture from a clear start; the view's offsets are the caller's.
void SdlRenderer::Impl::BeginTarget(SDL_Texture* texture, int w, int h) {
    SDL_SetRenderTarget(renderer, texture);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    const SDL_Rect all{0, 0, w, h};
    SDL_RenderFillRect(renderer, &all);
    targetW = w, targetH = h;
    clips.assign(1, PixelRect{0, 0, w, h});
    clipToList = true;
}

void SdlRenderer::Impl::EndTarget() {
    clipToList = false;
    forcedBlend.reset();
    targetW = outW, targetH = outH;
    SDL_SetRenderTarget(renderer, nullptr);
}

void SdlRenderer::Impl::BuildCoverage() {
    coverageBuilt = true;
    coverageOk = false;
    const int w = maskArea.x1 - maskArea.x0, h = maskArea.y1 - maskArea.y0;
    if (!EnsureTarget(coverage, coverageW, coverageH, w, h)) return;
    if (!blendChecked) {
        blendChecked = true;
        keepInside = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                                SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                                SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        eraseOutside = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
            SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        customBlend = SDL_SetTextureBlendMode(coverage, keepInside) == 0 &&
                      SDL_SetTextureBlendMode(coverage, eraseOutside) == 0;
    }
    BeginTarget(coverage, w, h);
    // Each mask blended over the others: the alpha comes out as their union.
    forcedBlend = SDL_BLENDMODE_BLEND;
    const Affine2D shift{1, 0, 0, 1, static_cast<float>(-maskArea.x0), static_cast<float>(-maskArea.y0)};
    const SDL_Color white{255, 255, 255, 255};
    for (const MaskItem& mask : masks) {
        if (Intersect(mask.bounds, maskArea).Empty()) continue;
        const Picture picture = mask.texture ? PictureOf(*mask.texture, Material::Normal) : Picture{};
        DrawQuad(shift * mask.toOutput, mask.local, {0, 0, 1, 1}, white, picture, Material::Normal);
    }
    bool ok = true;
    if (!customBlend) {
        pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        const SDL_Rect all{0, 0, w, h};
        ok = SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
        coverageAlpha.resize(pixels.size());
        for (std::size_t i = 0; ok && i < pixels.size(); ++i)
            coverageAlpha[i] = static_cast<Uint8>(pixels[i] >> 24);
    }
    EndTarget();
    coverageOk = ok;
}

bool SdlRenderer::Impl::DrawThroughLayer(const DrawItem& item, const PixelRect& r, bool inside) {
    const int w = r.x1 - r.x0, h = r.y1 - r.y0;
    if (!EnsureTarget(layer, layerW, layerH, w, h)) return false;
    BeginTarget(layer, w, h);
    // Copied as it is, straight alpha and all, so that the layer blends onto the frame as the sprite would.
    forcedBlend = SDL_BLENDMODE_NONE;
    const Affine2D shift{1, 0, 0, 1, static_cast<float>(-r.x0), static_cast<float>(-r.y0)};
    DrawSprite(item, shift * worldToOutput);
    bool ok = true;
    if (customBlend) {
        const SDL_Rect from{r.x0 - maskArea.x0, r.y0 - maskArea.y0, w, h}, to{0, 0, w, h};
        SDL_SetTextureBlendMode(coverage, inside ? keepInside : eraseOutside);
        SDL_SetTextureColorMod(coverage, 255, 255, 255);
        SDL_SetTextureAlphaMod(coverage, 255);
        SDL_RenderSetClipRect(renderer, nullptr);
        ok = SDL_RenderCopy(renderer, coverage, &from, &to) == 0;
    } else {
        pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        const SDL_Rect all{0, 0, w, h};
        ok = SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
        const int stride = maskArea.x1 - maskArea.x0;
        for (int y = 0; ok && y < h; ++y) {
            const Uint8* cov =
                coverageAlpha.data() + (r.y0 - maskArea.y0 + y) * stride + (r.x0 - maskArea.x0);
            Uint32* row = pixels.data() + static_cast<std::ptrdiff_t>(y) * w;
            for (int x = 0; x < w; ++x) {
                const Uint32 a = row[x] >> 24;
                if (a == 0) continue;
                const Uint32 k = inside ? cov[x] : 255u - cov[x];
                row[x] = (row[x] & 0x00FFFFFFu) | (((a * k + 127u) / 255u) << 24);
            }
        }
        ok = ok && SDL_UpdateTexture(layer, &all, pixels.data(), w * 4) == 0;
    }
    EndTarget();
    if (!ok) return false;
    const Material material = item.sprite->material;
    SDL_SetTextureBlendMode(layer, BlendOf(material));
    SDL_SetTextureColorMod(layer, 255, 255, 255);
    SDL_SetTextureAlphaMod(layer, 255);
    const SDL_Rect from{0, 0, w, h}, to{r.x0, r.y0, w, h};
    SetClip(nullptr);
    SDL_RenderCopy(renderer, layer, &from, &to);
    return true;
}

void SdlRenderer::Impl::DrawParticles(const ParticleSystem& ps) {
    SdlTexture* t = TextureOf(ps.sprite.get());
    // Without a picture particles still show, as little squares of their colour.
    const float aspect =
        t && t->Width() > 0 ? static_cast<float>(t->Height()) / static_cast<float>(t->Width()) : 1;
    float largest = 0;
    for (const Particle& p : ps.Particles()) {
        const float w = p.size, h = p.size * aspect;
        const Affine2D m = worldToOutput * Affine2D::TRS(p.position, p.rotation, {1, 1, 1});
        PushQuad(m, {-w * 0.5f, -h * 0.5f, w, h}, 0, 0, 1, 1, ToSdl(p.color));
        largest = std::max(largest, std::abs(p.size));
    }
    SDL_Texture* texture = nullptr;
    if (t) {
        const float pixels = largest * std::hypot(worldToOutput.a, worldToOutput.b);
        texture = t->Get(Material::Normal, pixels / static_cast<float>(std::max(1, t->Width())));
        if (!texture) {
            verts.clear();
            indices.clear();
            return;
        }
    }
    Flush(texture, Material::Normal);
}

void SdlRenderer::Impl::DrawWorld(World& world, const Camera& cam) {
    worldToOutput = screenToOutput * CameraToScreen(cam);
    const float sw = static_cast<float>(Screen::Width()), sh = static_cast<float>(Screen::Height());
    const Rect vp{cam.viewport.x * sw, cam.viewport.y * sh, cam.viewport.width * sw,
                  cam.viewport.height * sh};
    view = Intersect(BoundsOf(screenToOutput, vp), {0, 0, outW, outH});
    viewIsWholeOutput = view.x0 == 0 && view.y0 == 0 && view.x1 == outW && view.y1 == outH;
    if (view.Empty()) return;

    items.clear();
    masks.clear();
    seq = 0;
    for (const auto& root : world.Roots()) Collect(*root, Affine2D{}, SortGroup{});
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.groupSeq != b.groupSeq) return a.groupSeq < b.groupSeq;
        if (a.innerOrder != b.innerOrder) return a.innerOrder < b.innerOrder;
        return a.seq < b.seq;
    });
    maskArea = {};
    for (const MaskItem& mask : masks) {
        const PixelRect b = Intersect(mask.bounds, view);
        if (b.Empty()) continue;
        maskArea = maskArea.Empty() ? b
                                    : PixelRect{std::min(maskArea.x0, b.x0), std::min(maskArea.y0, b.y0),
                                                std::max(maskArea.x1, b.x1), std::max(maskArea.y1, b.y1)};
    }
    coverageBuilt = false;
    for (const DrawItem& item : items) {
        if (item.particles)
            DrawParticles(*item.particles);
        else if (item.text)
            DrawWorldText(item);
        else if (item.sprite->maskInteraction == MaskInteraction::None)
            DrawSprite(item, worldToOutput);
        else
            DrawMaskedSprite(item);
    }
}

void SdlRenderer::Impl::CollectCanvases(Node& node) {
    if (!node.ActiveSelf()) return;
    // A canvas inside another is drawn as part of the outer one's tree.
    if (auto* c = node.GetComponent<Canvas>()) {
        if (c->IsEnabled()) canvases.push_back({c, seq++});
        return;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectCanvases(*node.Child(i));
}

void SdlRenderer::Impl::DrawCanvases(World& world) {
    canvases.clear();
    seq = 0;
    for (const auto& root : world.Roots()) CollectCanvases(*root);
    std::sort(canvases.begin(), canvases.end(), [](const CanvasItem& a, const CanvasItem& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.seq < b.seq;
    });
    viewIsWholeOutput = true;
    for (const CanvasItem& ci : canvases) {
        Canvas& canvas = *ci.canvas;
        canvas.Refresh();
        const Camera* cam = canvas.EffectiveCamera();
        const Affine2D base = cam ? screenToOutput * CameraToScreen(*cam) : screenToOutput;
        const Node& node = canvas.GetNode();
        const Affine2D parent = node.Parent() ? node.Parent()->LocalToWorld() : Affine2D{};
        DrawUI(canvas.GetNode(), base * parent, 1);
    }
}

void SdlRenderer::Impl::DrawUI(Node& node, const Affine2D& parent, float alpha) {
    if (!node.ActiveSelf()) return;
    const Affine2D m = parent * node.LocalMatrix();
    const auto& comps = node.Components();
    for (const auto& c : comps)
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->IsEnabled()) {
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
            break;
        }
    for (const auto& c : comps) {
        if (!c->IsEnabled()) continue;
        if (auto* image = dynamic_cast<Image*>(c.get()))
            DrawImage(*image, m, alpha);
        else if (auto* text = dynamic_cast<Text*>(c.get()))
            DrawText(*text, m, alpha);
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) DrawUI(*node.Child(i), m, alpha);
}

void SdlRenderer::Impl::DrawImage(Image& image, const Affine2D& m, float alpha) {
    const UIRect* rect = image.GetNode().Rect();
    if (!rect) return;
    Color color = image.color;
    if (color.a * alpha <= 0) return;
    Rect r = rect->LocalRect();
    if (r.width <= 0 || r.height <= 0) return;
    SdlTexture* t = TextureOf(image.sprite.get());
    // A picture that did not load here draws nothing, rather than a block of colour in its place.
    if (image.sprite && !t) return;
    if (t && image.preserveAspect && t->Width() > 0 && t->Height() > 0) {
        const float k =
            std::min(r.width / static_cast<float>(t->Width()), r.height / static_cast<float>(t->Height()));
        const float w = static_cast<float>(t->Width()) * k, h = static_cast<float>(t->Height()) * k;
        r = {r.x + (r.width - w) * rect->pivot.x, r.y + (r.height - h) * rect->pivot.y, w, h};
    }
    Picture picture;
    if (t) {
        picture = PictureOf(*t, image.material);
    } else if (image.material == Material::Locked || image.material == Material::Mixing) {
        unsigned char cr = ToByte(color.r), cg = ToByte(color.g), cb = ToByte(color.b);
        ApplyLook(image.material, cr, cg, cb);
        color = {cr / 255.0f, cg / 255.0f, cb / 255.0f, color.a};
    }
    const SDL_Color c = ToSdl(color, alpha);
    if (image.type == ImageType::Simple) {
        DrawQuad(m, r, {0, 0, 1, 1}, c, picture, image.material);
        return;
    }
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            DrawQuad(m, {r.x, r.y, r.width * fill, r.height}, {0, 0, fill, 1}, c, picture, image.material);
            break;
        case FillMethod::Vertical:
            DrawQuad(m, {r.x, r.y, r.width, r.height * fill}, {0, 1 - fill, 1, 1}, c, picture,
                     image.material);
            break;
        case FillMethod::Radial360:
            if (!Resolve(picture, m, r, {0, 0, 1, 1})) return;
            PushRadial(m, r, fill, c);
            Flush(picture.texture, image.material);
            break;
    }
}

void SdlRenderer::Impl::DrawText(Text& text, const Affine2D& m, float alpha) {
    const UIRect* rect = text.GetNode().Rect();
    if (!rect || text.text.empty() || text.color.a * alpha <= 0) return;
    // Glyphs are rendered at the size they will have on the output, so labels stay sharp on any screen.
    const float scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    if (scale <= 1e-4f) return;
    const Rect r = rect->LocalRect();
    const int px =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)), 1, 1024);
    const int wrap = r.width > 0 ? static_cast<int>(std::lround(r.width * scale)) : 0;
    const TextCache::Block* block =
        this->text.Get(text.font, text.text, px, wrap, text.alignment, text.richText);
    if (!block) return;
    const float w = static_cast<float>(block->width) / scale, h = static_cast<float>(block->height) / scale;
    float x = r.x + (r.width - w) * 0.5f;
    if (text.alignment == TextAlign::Left) x = r.x;
    if (text.alignment == TextAlign::Right) x = r.x + r.width - w;
    const float y = r.y + (r.height - h) * 0.5f;
    const SDL_Color c = ToSdl(text.color, alpha);
    const Picture glyphs{block->texture, block->width, block->height, false};
    if (std::abs(m.b) < 1e-6f && std::abs(m.c) < 1e-6f) {
        // Upright: put the block on whole pixels, one texel per pixel, for crisp glyphs.
        const Vec3 p = m.Apply({x, y + h, 0}), q = m.Apply({x + w, y, 0});
        const float ox = std::round(std::min(p.x, q.x)), oy = std::round(std::min(p.y, q.y));
        const float bw = static_cast<float>(block->width), bh = static_cast<float>(block->height);
        const Affine2D upright{1, 0, 0, -1, 0, 0};
        DrawQuad(upright, {ox, -(oy + bh), bw, bh}, {0, 0, 1, 1}, c, glyphs, Material::Normal);
    } else {
        DrawQuad(m, {x, y, w, h}, {0, 0, 1, 1}, c, glyphs, Material::Normal);
    }
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<void> target)
    : _impl(std::make_unique<Impl>(renderer)), _target(std::move(target)) {
    std::weak_ptr<RendererLink> link = _impl->link;
    g_loaderOwner = this;
    Resources::SetTextureLoader(
        [link](const std::filesystem::path& file, int& w, int& h) -> std::shared_ptr<void> {
            auto texture = LoadTexture(link.lock(), file);
            if (!texture) return nullptr;
            w = texture->Width();
            h = texture->Height();
            return texture;
        });
}

SdlRenderer::~SdlRenderer() {
    if (g_loaderOwner == this) {
        Resources::SetTextureLoader(nullptr);
        g_loaderOwner = nullptr;
    }
    // Textures still held by sprites now know not to touch the renderer; destroying it frees them.
    _impl->link->renderer = nullptr;
    SDL_Renderer* renderer = _impl->renderer;
    _impl.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    _target.reset();
}

SDL_Renderer* SdlRenderer::Native() const {
    return _impl->renderer;
}

std::size_t SdlRenderer::CachedTextCount() const {
    return _impl->text.Size();
}

std::size_t SdlRenderer::TextureBytes() const {
    const Impl& d = *_impl;
    const auto texels = [](int w, int h) {
        return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    };
    std::size_t n = 0;
    for (const SdlTexture* t : d.link->holding) n += t->HeldBytes();
    if (d.coverage) n += texels(d.coverageW, d.coverageH);
    if (d.layer) n += texels(d.layerW, d.layerH);
    return n;
}

std::size_t SdlRenderer::TextBytes() const {
    return _impl->text.BlockBytes();
}

std::size_t SdlRenderer::OpenFontCount() const {
    return _impl->text.OpenFontCount();
}

void SdlRenderer::Render(World& world) {
    Impl& d = *_impl;
    ++d.frame;
    d.link->frame = d.frame;
    d.DropLeftBehind();
    d.BeginFrame();
    const Camera* cam = Camera::Main();
    const Color bg = cam ? cam->backgroundColor : Color::Black();
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(d.renderer, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
    SDL_RenderClear(d.renderer);
    if (cam) d.DrawWorld(world, *cam);
    d.DrawCanvases(world);
    SDL_RenderSetClipRect(d.renderer, nullptr);
    d.text.EndFrame();
    d.SweepPictures();
    // Offscreen, the surface must hold the frame when Render returns.
    SDL_RenderFlush(d.renderer);
}

void SdlRenderer::Present() {
    SDL_RenderPresent(_impl->renderer);
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_impl->renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        Log::Error(std::string("screenshot: no picture to save: ") + SDL_GetError());
        return false;
    }
    // RGB only: a window's back buffer has no meaningful alpha, and a PNG of it would come out clear.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) {
        Log::Error(std::string("screenshot: ") + SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(_impl->renderer, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0;
    if (ok) ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    if (!ok) Log::Error("screenshot: cannot write " + file.string() + ": " + SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace Platform::Sdl
