#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/sdl/SdlMaskCompositor.h"
#include "platform/sdl/SdlPixelRect.h"
#include "platform/sdl/SdlPng.h"
#include "platform/sdl/SdlSoftwareGeometry.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SdlTexture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace Platform::Sdl {
namespace {

const SdlRenderer* g_loaderOwner = nullptr;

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
bool Resolve(Picture& p, const Affine2D& m, const Rect& r, const float (&uv)[4], int targetW, int targetH) {
    if (!p.owner || p.texture) return true;
    const float du = std::max(std::abs(uv[2] - uv[0]), 1e-6f), dv = std::max(std::abs(uv[3] - uv[1]), 1e-6f);
    const float sx =
        std::hypot(m.a, m.b) * std::abs(r.width) / du / static_cast<float>(std::max(1, p.owner->Width()));
    const float sy =
        std::hypot(m.c, m.d) * std::abs(r.height) / dv / static_cast<float>(std::max(1, p.owner->Height()));
    // An upright picture drawn whole, larger than it was baked, is decoded at the very size it lands
    // on, so that the software renderer needs no enlarged copy beside it. Not one stretched far beyond
    // the picture being drawn (a veil over the whole screen): that size would cost far more than the
    // screen itself, so it is scaled from the file's own.
    int exactW = 0, exactH = 0;
    if (Upright(m) && m.a > 0 && m.d < 0 && uv[0] == 0 && uv[1] == 0 && uv[2] == 1 && uv[3] == 1) {
        const PixelRect e = SnappedEdges(m, r);
        if (e.x1 - e.x0 <= 2 * targetW && e.y1 - e.y0 <= 2 * targetH)
            exactW = e.x1 - e.x0, exactH = e.y1 - e.y0;
    }
    p.texture = p.owner->Get(p.material, std::max(sx, sy), exactW, exactH);
    if (!p.texture) return false;
    p.width = p.owner->TexelWidth();
    p.height = p.owner->TexelHeight();
    p.opaque = p.owner->Opaque();
    return true;
}

}  // namespace

struct SdlRenderer::Impl : SdlMaskCompositor::Painter {
    explicit Impl(SDL_Renderer* r)
        : renderer(r), link(std::make_shared<RendererLink>()), text(r), masks(r, *this) {
        link->renderer = r;
        SDL_RendererInfo info;
        software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        link->software = software;
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    SDL_Renderer* renderer;
    bool software = false;
    std::shared_ptr<RendererLink> link;
    TextCache text;
    SdlMaskCompositor masks;
    SdlSoftwareGeometry geometry;
    int outW = 1, outH = 1;
    // The size of what is drawn into: the output, or a scratch picture while a mask is applied.
    int targetW = 1, targetH = 1;
    Affine2D screenToOutput;
    Affine2D worldToOutput;
    PixelRect view;
    bool viewIsWholeOutput = true;
    long frame = 0;

    // Reused every frame, so that a steady scene draws without touching the heap.
    DrawList list;
    std::vector<PixelRect> clips;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    // What the frame is drawn into: the window or surface (none), or a picture of its own.
    SDL_Texture* output = nullptr;
    // While set: draws go through these pieces only, with this blend mode.
    bool clipToList = false;
    std::optional<SDL_BlendMode> forcedBlend;

    void BeginFrame();
    void SweepPictures();
    void DropLeftBehind();
    void LetGoOfHidden();
    bool sceneChanged = false;
    void DrawWorld(const Camera& cam);
    void DrawItems();
    void DrawSprite(const DrawList::Item& item, const Affine2D& toOutput, Color tint);
    void DrawWorldText(const DrawList::Item& item);
    SDL_BlendMode BlendFor(Material material, bool replaces = false) const;
    void DrawParticles(const ParticleSystem& ps);
    void DrawCanvases();
    void DrawUI(Node& node, const Affine2D& parent, float alpha);
    void DrawImage(Image& image, const Affine2D& m, float alpha);
    void DrawText(Text& text, const Affine2D& m, float alpha);

    // What the mask compositor draws with.
    void PaintItem(const DrawList::Item& item, const Affine2D& m, Color tint) override;
    void PaintItemWithin(const DrawList::Item& item, const std::vector<PixelRect>& within,
                         Color tint) override;
    void PaintMask(SdlTexture* picture, const Affine2D& m, const Rect& local) override;
    void BeginTarget(SDL_Texture* texture, int w, int h, SDL_BlendMode blend) override;
    void EndTarget() override;
    SdlTexture* TextureOf(const Sprite* sprite) override;

    SdlTexture* FindTexture(const Sprite* sprite) const;
    void SetClip(const PixelRect* r);
    void PushCorners(Vec2 bl, Vec2 br, Vec2 tr, Vec2 tl, float u0, float v0, float u1, float v1, SDL_Color c);
    void PushQuad(const Affine2D& m, const Rect& r, float u0, float v0, float u1, float v1, SDL_Color c);
    void PushRadial(const Affine2D& m, const Rect& r, float fill, SDL_Color c);
    void Flush(SDL_Texture* texture, Material material);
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
        const SdlTexture* t = FindTexture(&s);
        return t && t->HeldBytes() >= kBig;
    });
}

// At a scene change the pictures that stay loaded but were not on screen just before it (panels kept
// for the next scene, hidden pages) let go of their pixels at once rather than after kIdleFrames, so the
// new scene decodes into memory the old one has given back.
void SdlRenderer::Impl::LetGoOfHidden() {
    constexpr long kRecent = 2;
    sceneChanged = false;
    auto& held = link->holding;
    for (std::size_t i = held.size(); i-- > 0;)
        if (held[i]->LetGoIfIdle(frame, kRecent)) {
            held[i] = held.back();
            held.pop_back();
        }
}

SdlTexture* SdlRenderer::Impl::TextureOf(const Sprite* sprite) {
    return FindTexture(sprite);
}

SdlTexture* SdlRenderer::Impl::FindTexture(const Sprite* sprite) const {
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
    if (software) geometry.ClipToTarget(verts, indices, targetW, targetH);
    if (software && texture) {
        int w = 0, h = 0;
        if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0)
            geometry.SplitLarge(verts, indices, w, h);
    }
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
    if (!Resolve(picture, m, r, uv, targetW, targetH)) return;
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

void SdlRenderer::Impl::DrawSprite(const DrawList::Item& item, const Affine2D& toOutput, Color tint) {
    const SpriteRenderer& sr = *item.sprite;
    SdlTexture* t = FindTexture(sr.sprite.get());
    if (!t) return;
    float uv[4] = {0, 0, 1, 1};
    if (sr.flipX) std::swap(uv[0], uv[2]);
    if (sr.flipY) std::swap(uv[1], uv[3]);
    const Color c{sr.color.r * tint.r, sr.color.g * tint.g, sr.color.b * tint.b, sr.color.a * tint.a};
    DrawQuad(toOutput * item.world, sr.sprite->LocalRect(), uv, ToSdl(c), PictureOf(*t, sr.material),
             sr.material);
}

void SdlRenderer::Impl::DrawWorldText(const DrawList::Item& item) {
    Text& text = *item.text;
    const Affine2D toOutput = worldToOutput * item.world;
    if (text.maskInteraction != MaskInteraction::VisibleInsideMask) {
        DrawText(text, toOutput, 1);
        return;
    }
    // Glyphs have no coverage of their own to blend through: the masks' bounds clip them.
    const PixelRect r = Intersect(masks.Area(), view);
    if (r.Empty()) return;
    clips.assign(1, r);
    clipToList = true;
    DrawText(text, toOutput, 1);
    clipToList = false;
}

void SdlRenderer::Impl::PaintItem(const DrawList::Item& item, const Affine2D& m, Color tint) {
    DrawSprite(item, m, tint);
}

void SdlRenderer::Impl::PaintItemWithin(const DrawList::Item& item, const std::vector<PixelRect>& within,
                                        Color tint) {
    clips.assign(within.begin(), within.end());
    clipToList = true;
    DrawSprite(item, worldToOutput, tint);
    clipToList = false;
}

void SdlRenderer::Impl::PaintMask(SdlTexture* picture, const Affine2D& m, const Rect& local) {
    const Picture p = picture ? PictureOf(*picture, Material::Normal) : Picture{};
    DrawQuad(m, local, {0, 0, 1, 1}, SDL_Color{255, 255, 255, 255}, p, Material::Normal);
}

// Draws into the top left w x h of texture from a clear start; the view's offsets are the caller's.
void SdlRenderer::Impl::BeginTarget(SDL_Texture* texture, int w, int h, SDL_BlendMode blend) {
    SDL_SetRenderTarget(renderer, texture);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    const SDL_Rect all{0, 0, w, h};
    SDL_RenderFillRect(renderer, &all);
    targetW = w, targetH = h;
    clips.assign(1, PixelRect{0, 0, w, h});
    clipToList = true;
    forcedBlend = blend;
}

void SdlRenderer::Impl::EndTarget() {
    clipToList = false;
    forcedBlend.reset();
    targetW = outW, targetH = outH;
    SDL_SetRenderTarget(renderer, output);
}

void SdlRenderer::Impl::DrawParticles(const ParticleSystem& ps) {
    SdlTexture* t = FindTexture(ps.sprite.get());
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

void SdlRenderer::Impl::DrawWorld(const Camera& cam) {
    worldToOutput = screenToOutput * CameraToScreen(cam);
    const float sw = static_cast<float>(Screen::Width()), sh = static_cast<float>(Screen::Height());
    const Rect vp{cam.viewport.x * sw, cam.viewport.y * sh, cam.viewport.width * sw,
                  cam.viewport.height * sh};
    view = Intersect(BoundsOf(screenToOutput, vp), {0, 0, outW, outH});
    viewIsWholeOutput = view.x0 == 0 && view.y0 == 0 && view.x1 == outW && view.y1 == outH;
    if (view.Empty()) return;
    DrawItems();
}

void SdlRenderer::Impl::DrawItems() {
    masks.BeginFrame(list, worldToOutput, view);
    for (const DrawList::Item& item : list.Items()) {
        if (item.particles)
            DrawParticles(*item.particles);
        else if (item.text)
            DrawWorldText(item);
        else if (item.sprite->maskInteraction == MaskInteraction::None)
            DrawSprite(item, worldToOutput, Color::White());
        else
            masks.Draw(item);
    }
}

void SdlRenderer::Impl::DrawCanvases() {
    viewIsWholeOutput = true;
    for (Canvas* c : list.Canvases()) {
        Canvas& canvas = *c;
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
    SdlTexture* t = FindTexture(image.sprite.get());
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
            if (!Resolve(picture, m, r, {0, 0, 1, 1}, targetW, targetH)) return;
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
    std::size_t n = 0;
    for (const SdlTexture* t : d.link->holding) n += t->HeldBytes();
    return n + d.masks.HeldBytes();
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
    if (d.sceneChanged) d.LetGoOfHidden();
    d.BeginFrame();
    const Camera* cam = Camera::Main();
    const Color bg = cam ? cam->backgroundColor : Color::Black();
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(d.renderer, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
    SDL_RenderClear(d.renderer);
    d.list.Build(world);
    if (cam) d.DrawWorld(*cam);
    d.DrawCanvases();
    SDL_RenderSetClipRect(d.renderer, nullptr);
    d.text.EndFrame();
    d.SweepPictures();
    // Offscreen, the surface must hold the frame when Render returns.
    SDL_RenderFlush(d.renderer);
}

void SdlRenderer::SceneChanged() {
    _impl->sceneChanged = true;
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
    if (ok) ok = SavePng(*s, file);
    if (!ok) Log::Error("screenshot: cannot write " + file.string() + ": " + SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

namespace {}  // namespace

std::vector<std::uint8_t> SdlRenderer::DrawPicture(Node& subject, const PictureRequest& request) {
    constexpr int kLargest = 4096;
    const int w = request.width, h = request.height;
    if (w <= 0 || h <= 0 || w > kLargest || h > kLargest || request.area.width <= 0 ||
        request.area.height <= 0 || !subject.ActiveInHierarchy())
        return {};
    Impl& d = *_impl;
    SDL_Texture* picture =
        SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!picture) {
        Log::Error(std::string("picture: ") + SDL_GetError());
        return {};
    }
    // The frame's own mapping comes back afterwards; the next frame is drawn as if nothing happened.
    const int outW = d.outW, outH = d.outH;
    const Affine2D screenToOutput = d.screenToOutput, worldToOutput = d.worldToOutput;
    const PixelRect view = d.view;
    const bool whole = d.viewIsWholeOutput;

    d.output = picture;
    SDL_SetRenderTarget(d.renderer, picture);
    SDL_RenderSetClipRect(d.renderer, nullptr);
    d.outW = d.targetW = w, d.outH = d.targetH = h;
    const Color bg = request.backdrop;
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(d.renderer, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
    SDL_RenderClear(d.renderer);
    const float sx = static_cast<float>(w) / request.area.width,
                sy = static_cast<float>(h) / request.area.height;
    d.worldToOutput = {sx, 0, 0, -sy, -request.area.x * sx, static_cast<float>(h) + request.area.y * sy};
    d.view = {0, 0, w, h};
    d.viewIsWholeOutput = true;
    d.list.BuildFrom(subject);
    d.DrawItems();
    SDL_RenderSetClipRect(d.renderer, nullptr);
    SDL_RenderFlush(d.renderer);

    std::vector<std::uint8_t> png;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    bool ok = s && SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0;
    if (ok) ok = SavePng(*s, png);
    if (!ok) {
        Log::Error(std::string("picture: cannot make it: ") + SDL_GetError());
        png.clear();
    }
    if (s) SDL_FreeSurface(s);

    d.output = nullptr;
    SDL_SetRenderTarget(d.renderer, nullptr);
    SDL_DestroyTexture(picture);
    d.outW = d.targetW = outW, d.outH = d.targetH = outH;
    d.screenToOutput = screenToOutput, d.worldToOutput = worldToOutput;
    d.view = view;
    d.viewIsWholeOutput = whole;
    return png;
}

}  // namespace Platform::Sdl
