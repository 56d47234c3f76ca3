/*
 * Draws masked sprites by way of scratch textures. BeginFrame must run first each frame: it places
 * the masks, finds the area they cover and marks both coverages as stale. Draw then sorts out the
 * cheap cases and builds a coverage when a sprite first needs it; DrawWith and ThroughLayer paint
 * the part over the masks. Coverage pixels are counted from the corner of _area and layer pixels
 * from the corner of the sprite's own rectangle, so each step between them shifts by the
 * difference. When a scratch texture can't be had, masks fall back to plain rectangles.
 */
#include "platform/sdl/SdlMaskCompositor.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlTexture.h"

namespace Platform::Sdl {
namespace {

SDL_BlendMode BlendOf(Material material) {
    return material == Material::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

const Color kUntinted = Color::White();

}  // namespace

SdlMaskCompositor::SdlMaskCompositor(SDL_Renderer* renderer, Painter& painter)
    : _renderer(renderer), _painter(painter) {}

// Must run while the SDL_Renderer still exists, since destroying a renderer frees its textures
// too.
SdlMaskCompositor::~SdlMaskCompositor() {
    for (SDL_Texture* t : {_holes.texture, _edges.texture, _layer})
        if (t) SDL_DestroyTexture(t);
}

std::size_t SdlMaskCompositor::HeldBytes() const {
    const auto texels = [](int w, int h) {
        // Four bytes a texel, for ARGB8888: 100 x 50 counts as 20000.
        return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    };
    std::size_t n = 0;
    if (_holes.texture) n += texels(_holes.w, _holes.h);
    if (_edges.texture) n += texels(_edges.w, _edges.h);
    if (_layer) n += texels(_layerW, _layerH);
    return n;
}

void SdlMaskCompositor::BeginFrame(const DrawList& list, const Affine2D& worldToOutput,
                                   const PixelRect& view) {
    _worldToOutput = worldToOutput;
    _view = view;
    _area = {};
    _anyEdge = false;
    _masks.clear();
    for (const DrawList::Mask& m : list.Masks()) {
        MaskShape shape;
        shape.texture = _painter.TextureOf(m.mask->sprite.get());
        shape.toOutput = worldToOutput * m.world;
        shape.local = m.mask->sprite->LocalRect();
        shape.bounds = BoundsOf(shape.toOutput, shape.local);
        shape.edgeToOutput = shape.toOutput;
        const float side = std::min(std::abs(shape.local.width), std::abs(shape.local.height));
        if (m.mask->edgeWidth > 0 && side > 0) {
            // Scaling by k moves each end of the shorter side out by edgeWidth when the pivot is
            // in the middle: side 2 and width 0.1 give k = 1.1, so a half side of 1 becomes 1.1.
            // The longer side grows by more, as the scale is the same both ways.
            const float k = 1 + 2 * m.mask->edgeWidth / side;
            shape.edgeToOutput = shape.toOutput * Affine2D::TRS({0, 0, 0}, 0, {k, k, 1});
            shape.hasEdge = true;
            _anyEdge = true;
        }
        shape.edgeBounds = BoundsOf(shape.edgeToOutput, shape.local);
        // Uses the band's bounds, which equal the hole's when there is no edge, so one area serves
        // both coverages.
        _area = Union(_area, Intersect(shape.edgeBounds, view));
        _masks.push_back(shape);
    }
    // The textures are kept from frame to frame, but what they show is not: the next sprite that
    // needs one has it painted again.
    _holes.built = _edges.built = false;
}

// Makes sure texture is at least needW x needH. A new texture loses the old one's contents, so
// callers repaint after this. Each side grows by itself: 100 x 50 asked for 60 x 80 becomes 100 x
// 80.
bool SdlMaskCompositor::EnsureTarget(SDL_Texture*& texture, int& w, int& h, int needW, int needH) {
    if (texture && w >= needW && h >= needH) return true;
    if (texture) SDL_DestroyTexture(texture);
    // Grown to the largest size asked for, so that a steady scene makes its scratch pictures once.
    w = std::max(w, needW), h = std::max(h, needH);
    texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!texture) {
        // Forgetting the size lets the next call try again with just what it needs.
        w = h = 0;
        return false;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return true;
}

void SdlMaskCompositor::Build(Coverage& c, bool edges) {
    // Set before anything can fail, so that a failed build is not tried again for every sprite of
    // the frame; ok tells whether the result can be used.
    c.built = true;
    c.ok = false;
    const int w = _area.x1 - _area.x0, h = _area.y1 - _area.y0;
    if (!EnsureTarget(c.texture, c.w, c.h, w, h)) return;
    if (!_blendChecked) {
        _blendChecked = true;
        // Both modes leave the target's colour alone and change only its alpha: this one
        // multiplies it by the coverage's alpha, the next by one minus it.
        _keepInside = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                                 SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                                 SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        _eraseOutside = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
            SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        // SDL refuses a blend mode the renderer can't do, so trying both on a real texture tells
        // which path to take. The answer is kept for the compositor's life. The mode left on the
        // texture doesn't matter, as ThroughLayer sets its own before each copy.
        _customBlend = SDL_SetTextureBlendMode(c.texture, _keepInside) == 0 &&
                       SDL_SetTextureBlendMode(c.texture, _eraseOutside) == 0;
    }
    // Each mask blended over the others: the alpha comes out as their union.
    _painter.BeginTarget(c.texture, w, h, SDL_BLENDMODE_BLEND);
    // Moves output pixels so that the corner of _area lands on the texture's (0, 0).
    const Affine2D shift{1, 0, 0, 1, static_cast<float>(-_area.x0), static_cast<float>(-_area.y0)};
    for (const MaskShape& mask : _masks) {
        if (Intersect(edges ? mask.edgeBounds : mask.bounds, _area).Empty()) continue;
        _painter.PaintMask(mask.texture, shift * (edges ? mask.edgeToOutput : mask.toOutput), mask.local);
    }
    bool ok = true;
    if (!_customBlend) {
        _pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        const SDL_Rect all{0, 0, w, h};
        // Must be read before EndTarget, while the coverage is still the render target.
        ok = SDL_RenderReadPixels(_renderer, &all, SDL_PIXELFORMAT_ARGB8888, _pixels.data(), w * 4) == 0;
        c.alpha.resize(_pixels.size());
        for (std::size_t i = 0; ok && i < _pixels.size(); ++i)
            c.alpha[i] = static_cast<Uint8>(_pixels[i] >> 24);
    }
    _painter.EndTarget();
    c.ok = ok;
}

// r must lie within _area, since rows are indexed from its corner without a check. The scan stops
// after the first row that rules out both none and full.
SdlMaskCompositor::Seen SdlMaskCompositor::Look(const Coverage& c, const PixelRect& r) const {
    // On the GPU the coverage is not read back: every part counts as partial.
    if (!c.ok || _customBlend) return Seen::Partial;
    bool none = true, full = true;
    const int stride = _area.x1 - _area.x0;
    for (int y = r.y0; y < r.y1 && (none || full); ++y) {
        const Uint8* row =
            c.alpha.data() + static_cast<std::ptrdiff_t>(y - _area.y0) * stride + (r.x0 - _area.x0);
        for (int x = 0; x < r.x1 - r.x0; ++x) {
            none = none && row[x] == 0;
            full = full && row[x] == 255;
        }
    }
    return none ? Seen::None : full ? Seen::Full : Seen::Partial;
}

// Paints the item straight onto the output, either only inside r or only in the rest of the view,
// which is cut into rectangles around r.
void SdlMaskCompositor::Within(const DrawList::Item& item, const PixelRect& r, bool within, Color tint) {
    _clips.clear();
    if (within)
        _clips.push_back(r);
    else
        AppendDifference(_view, r, _clips);
    _painter.PaintItemWithin(item, _clips, tint);
}

void SdlMaskCompositor::Draw(const DrawList::Item& item) {
    const SpriteRenderer& sr = *item.sprite;
    const bool inside = sr.maskInteraction == MaskInteraction::VisibleInsideMask;
    const PixelRect b = BoundsOf(_worldToOutput * item.world, sr.sprite->LocalRect());
    // Widened by a pixel each way, then cut to the mask area, which keeps the coverage lookups in
    // range.
    const PixelRect r = Intersect({b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y1 + 1}, _area);
    if (r.Empty()) {
        // Away from the masks, a sprite seen only inside them shows nothing and one seen outside
        // them is whole.
        if (!inside) _painter.PaintItem(item, _worldToOutput, kUntinted);
        return;
    }
    if (inside || !_anyEdge || sr.maskEdgeColor.a <= 0) {
        DrawWith(item, r, inside, _holes);
        return;
    }
    if (!_edges.built) Build(_edges, true);
    if (!_holes.built) Build(_holes, false);
    // No band and so no hole reaches this sprite. Only coverage read back to memory can tell;
    // otherwise the work below goes ahead.
    if (Look(_edges, r) == Seen::None) {
        _painter.PaintItem(item, _worldToOutput, kUntinted);
        return;
    }
    // The sprite as it is, minus the holes; over it, the cut surface: the sprite in its edge colour,
    // only within the bands and outside the holes. Laid over rather than under, it leaves no seam where
    // a band's soft rim meets the sprite, and does not darken the sprite's own soft outline elsewhere.
    DrawWith(item, r, false, _holes);
    // The edge colour's alpha only switches the edge on, above zero; it does not make the cut
    // surface fainter.
    const Color tint{sr.maskEdgeColor.r, sr.maskEdgeColor.g, sr.maskEdgeColor.b, 1};
    const Seen holes = Look(_holes, r), edges = Look(_edges, r);
    // The holes take the whole part, so no band is left to show.
    if (holes == Seen::Full) return;
    // With no hole and a full band the tinted sprite needs no layer and is drawn directly within
    // r. A coverage that would change nothing is passed as null to spare a pass.
    const bool layered = !(holes == Seen::None && edges == Seen::Full) && _holes.ok && _edges.ok &&
                         ThroughLayer(item, r, edges == Seen::Full ? nullptr : &_edges,
                                      holes == Seen::None ? nullptr : &_holes, tint);
    // Without scratch pictures a band can only be its bounds.
    if (!layered) Within(item, r, true, tint);
}

// Draws the sprite against one coverage. Outside r there are no masks, so a sprite visible outside
// them is also painted there, and one visible inside them is not.
void SdlMaskCompositor::DrawWith(const DrawList::Item& item, const PixelRect& r, bool inside, Coverage& c) {
    if (!c.built) Build(c, &c == &_edges);
    switch (Look(c, r)) {
        case Seen::None:
            if (!inside) _painter.PaintItem(item, _worldToOutput, kUntinted);
            return;
        case Seen::Full:
            Within(item, r, inside, kUntinted);
            return;
        case Seen::Partial:
            break;
    }
    if (c.ok && ThroughLayer(item, r, inside ? &c : nullptr, inside ? nullptr : &c, kUntinted)) {
        // The layer held only the part within r; this adds the rest of the sprite.
        if (!inside) Within(item, r, false, kUntinted);
        return;
    }
    // Without scratch pictures a mask can only be its bounds.
    Within(item, r, inside, kUntinted);
}

bool SdlMaskCompositor::ThroughLayer(const DrawList::Item& item, const PixelRect& r, const Coverage* keep,
                                     const Coverage* erase, Color tint) {
    const int w = r.x1 - r.x0, h = r.y1 - r.y0;
    if (!EnsureTarget(_layer, _layerW, _layerH, w, h)) return false;
    // Copied as it is, straight alpha and all, so that the layer blends onto the frame as the sprite would.
    _painter.BeginTarget(_layer, w, h, SDL_BLENDMODE_NONE);
    // Puts the corner of r at the layer's (0, 0).
    const Affine2D shift{1, 0, 0, 1, static_cast<float>(-r.x0), static_cast<float>(-r.y0)};
    _painter.PaintItem(item, shift * _worldToOutput, tint);
    bool ok = true;
    if (_customBlend) {
        const SDL_Rect from{r.x0 - _area.x0, r.y0 - _area.y0, w, h}, to{0, 0, w, h};
        // A clip rectangle still set would cut the coverage copy and leave some alpha
        // unmultiplied.
        SDL_RenderSetClipRect(_renderer, nullptr);
        for (const auto& [c, blend] : {std::pair{keep, _keepInside}, std::pair{erase, _eraseOutside}}) {
            if (!c || !ok) continue;
            SDL_SetTextureBlendMode(c->texture, blend);
            SDL_SetTextureColorMod(c->texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c->texture, 255);
            ok = SDL_RenderCopy(_renderer, c->texture, &from, &to) == 0;
        }
    } else {
        _pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        const SDL_Rect all{0, 0, w, h};
        ok = SDL_RenderReadPixels(_renderer, &all, SDL_PIXELFORMAT_ARGB8888, _pixels.data(), w * 4) == 0;
        const int stride = _area.x1 - _area.x0;
        const auto at = [&](const Coverage* c, int y) {
            // Finds the coverage row under layer row y, starting at the column of r's left side;
            // null stands for no coverage, which leaves the alpha as it is.
            return c ? c->alpha.data() + (r.y0 - _area.y0 + y) * stride + (r.x0 - _area.x0) : nullptr;
        };
        for (int y = 0; ok && y < h; ++y) {
            const Uint8* kept = at(keep, y);
            const Uint8* erased = at(erase, y);
            Uint32* row = _pixels.data() + static_cast<std::ptrdiff_t>(y) * w;
            for (int x = 0; x < w; ++x) {
                const Uint32 a = row[x] >> 24;
                if (a == 0) continue;
                // Adding 127 rounds to nearest. With a = 200, kept = 128 and nothing erased, k is
                // 128 and the alpha becomes 25727 / 255 = 100.
                const Uint32 k = ((kept ? kept[x] : 255u) * (erased ? 255u - erased[x] : 255u) + 127u) / 255u;
                row[x] = (row[x] & 0x00FFFFFFu) | (((a * k + 127u) / 255u) << 24);
            }
        }
        ok = ok && SDL_UpdateTexture(_layer, &all, _pixels.data(), w * 4) == 0;
    }
    _painter.EndTarget();
    if (!ok) return false;
    // The sprite's own blend mode is used only here, on the finished layer, so an additive sprite
    // adds to the frame just once.
    SDL_SetTextureBlendMode(_layer, BlendOf(item.sprite->material));
    SDL_SetTextureColorMod(_layer, 255, 255, 255);
    SDL_SetTextureAlphaMod(_layer, 255);
    const SDL_Rect from{0, 0, w, h}, to{r.x0, r.y0, w, h};
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderCopy(_renderer, _layer, &from, &to);
    return true;
}

}  // namespace Platform::Sdl
