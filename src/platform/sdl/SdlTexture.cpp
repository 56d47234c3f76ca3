#include "platform/sdl/SdlTexture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/sdl/SdlPng.h"

namespace Platform::Sdl {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Bytes B, G, R, A in memory, whatever the machine's endianness. That is the software renderer's own
// layout on the machines we ship to, so its blits need no conversion; GPU renderers take it as it is.
constexpr int kB = 0, kG = 1, kR = 2, kA = 3;

// How much of the baked size a draw at `scale` (output pixels per baked pixel) decodes: a quarter
// more than it needs, so the picture stays sharp through a bounce, in eighths, so that a size that
// wavers a little does not decode again; never less than half, so that a picture growing into view
// is decoded once or twice, not every frame.
float DetailFor(float scale) {
    constexpr float kHeadroom = 1.25f, kLeast = 0.5f, kSteps = 8;
    if (!std::isfinite(scale)) return 1;
    const float want = std::clamp(scale * kHeadroom, kLeast, 1.0f);
    return std::min(1.0f, std::ceil(want * kSteps - 1e-3f) / kSteps);
}

// Pictures of at least this many texels keep only their copy at the size they are drawn at.
constexpr long kLargeTexels = 128 * 128;

SurfacePtr Bgra(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_BGRA32));
}

// A BGRA surface over pixels someone else holds (a locked texture's).
SurfacePtr BgraOver(void* pixels, int w, int h, int pitch) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_BGRA32));
}

// Where the channels of a source texel are: bytes per texel and byte offsets (-1: no alpha).
struct Layout {
    int bpp = 4, r = 2, g = 1, b = 0, a = 3;
};
constexpr Layout kBgraLayout{};

// A source picture's rows, asked for in order: a row may be asked for again, never an earlier one.
using RowSource = std::function<const std::uint8_t*(int y)>;

bool ReduceRows(int srcW, int srcH, Layout layout, const RowSource& rowAt, SDL_Surface& out);

// The file decoded at w x h, in the BGRA layout.
SurfacePtr LoadBgra(const std::filesystem::path& file, int w, int h) {
    SurfacePtr out = Bgra(w, h);
    if (!out || !DecodePngInto(file, *out)) return nullptr;
    return out;
}

// For each pixel of a row of `dst` pixels: the first of `src` texels it covers and each one's share.
struct Footprints {
    std::vector<int> first, count, offset;
    std::vector<float> share;

    Footprints(int src, int dst) : first(dst), count(dst), offset(dst) {
        const double step = static_cast<double>(src) / dst;
        for (int o = 0; o < dst; ++o) {
            const double lo = o * step, hi = std::min<double>(src, (o + 1) * step);
            const int i0 = static_cast<int>(std::floor(lo));
            const int i1 = std::min(src, static_cast<int>(std::ceil(hi)));
            first[o] = i0, offset[o] = static_cast<int>(share.size());
            for (int i = i0; i < i1; ++i)
                share.push_back(
                    static_cast<float>((std::min<double>(hi, i + 1) - std::max<double>(lo, i)) / step));
            count[o] = i1 - i0;
        }
    }
};

// A PNG's last chunk is IEND: a file cut short is refused when the sprite loads, as before its
// pixels were read only when first drawn.
bool EndsLikeAPng(const std::filesystem::path& file) {
    static constexpr std::uint8_t kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    std::ifstream in(file, std::ios::binary);
    std::uint8_t tail[12];
    return in.seekg(-12, std::ios::end) && in.read(reinterpret_cast<char*>(tail), sizeof tail) &&
           std::memcmp(tail, kEnd, sizeof tail) == 0;
}

bool IsOpaque(const SDL_Surface& s) {
    const auto* px = static_cast<const std::uint8_t*>(s.pixels);
    for (int y = 0; y < s.h; ++y) {
        const std::uint8_t* p = px + y * s.pitch;
        for (int x = 0; x < s.w; ++x, p += 4)
            if (p[kA] != 255) return false;
    }
    return true;
}

// The baked art has black in its fully transparent texels. Linear filtering mixes that into the edge
// and gives every shape a dark fringe when it is scaled; giving those texels the colour of an opaque
// neighbour keeps the outline the colour the artist drew.
void BleedIntoTransparent(SDL_Surface& s) {
    auto* px = static_cast<std::uint8_t*>(s.pixels);
    const int w = s.w, h = s.h, pitch = s.pitch;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = px + y * pitch;
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = row + x * 4;
            if (p[kA] != 0) continue;
            int sum[3] = {0, 0, 0}, n = 0;
            auto take = [&](int nx, int ny) {
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) return;
                const std::uint8_t* q = px + ny * pitch + nx * 4;
                if (q[kA] == 0) return;
                sum[0] += q[0], sum[1] += q[1], sum[2] += q[2], ++n;
            };
            take(x - 1, y), take(x + 1, y), take(x, y - 1), take(x, y + 1);
            if (n == 0) continue;
            for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(sum[i] / n);
        }
    }
}

void Recolour(SDL_Surface& s, Material material) {
    auto* px = static_cast<std::uint8_t*>(s.pixels);
    for (int y = 0; y < s.h; ++y) {
        std::uint8_t* p = px + y * s.pitch;
        for (int x = 0; x < s.w; ++x, p += 4) ApplyLook(material, p[kR], p[kG], p[kB]);
    }
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface& s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, &s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

// One row of texels as colours weighted by their alpha (and the alpha), four floats a texel.
template <int Bpp, int R, int G, int B, int A>
void WeightRow(const std::uint8_t* __restrict p, float* __restrict out, int width) {
    for (int x = 0; x < width; ++x, p += Bpp, out += 4) {
        const float a = A < 0 ? 255.0f : static_cast<float>(p[A < 0 ? 0 : A]);
        out[0] = a * p[R], out[1] = a * p[G], out[2] = a * p[B], out[3] = a;
    }
}

}  // namespace

SDL_Surface* ReducedCopy(SDL_Surface& source, int w, int h) {
    if (w <= 0 || h <= 0 || w > source.w || h > source.h) return nullptr;
    SurfacePtr out = Bgra(w, h);
    if (!out || !ReduceInto(source, *out)) return nullptr;
    return out.release();
}

bool ReduceInto(SDL_Surface& source, SDL_Surface& out) {
    // Any layout of 8 bits a channel is read as it is; others are converted first.
    SurfacePtr converted;
    SDL_Surface* src = &source;
    const SDL_PixelFormat* f = src->format;
    if ((f->BytesPerPixel != 3 && f->BytesPerPixel != 4) || f->Rloss || f->Gloss || f->Bloss ||
        (f->Amask && f->Aloss) || SDL_ISPIXELFORMAT_INDEXED(f->format) || f->Rshift % 8 || f->Gshift % 8 ||
        f->Bshift % 8 || f->Ashift % 8) {
        converted.reset(SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_BGRA32, 0));
        if (!converted) return false;
        src = converted.get();
        f = src->format;
    }
    const int bpp = f->BytesPerPixel;
    // Byte offsets of the channels inside a texel (masks are whole bytes here).
    const auto offsetOf = [bpp](int shift) {
        return SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : bpp - 1 - shift / 8;
    };
    const Layout layout{bpp, offsetOf(f->Rshift), offsetOf(f->Gshift), offsetOf(f->Bshift),
                        f->Amask ? offsetOf(f->Ashift) : -1};
    if (SDL_MUSTLOCK(src)) SDL_LockSurface(src);
    const bool ok = ReduceRows(
        src->w, src->h, layout,
        [src](int y) {
            return static_cast<const std::uint8_t*>(src->pixels) +
                   static_cast<std::ptrdiff_t>(y) * src->pitch;
        },
        out);
    if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
    return ok;
}

bool DecodePngInto(const std::filesystem::path& file, SDL_Surface& target) {
    PngReader png(file);
    if (!png.Ok()) {
        SDL_SetError("%s", png.Error());
        return false;
    }
    const auto rows = [&png](int y) { return png.Row(y); };
    if (target.w <= png.Width() && target.h <= png.Height()) {
        if (target.w < png.Width() || target.h < png.Height())
            return ReduceRows(png.Width(), png.Height(), kBgraLayout, rows, target) ||
                   (SDL_SetError("%s", png.Error()), false);
        for (int y = 0; y < target.h; ++y) {
            const std::uint8_t* row = png.Row(y);
            if (!row) return SDL_SetError("%s", png.Error()), false;
            std::memcpy(
                static_cast<std::uint8_t*>(target.pixels) + static_cast<std::ptrdiff_t>(y) * target.pitch,
                row, static_cast<std::size_t>(target.w) * 4);
        }
        return true;
    }
    // Enlarged: the file is smaller than what it becomes.
    SurfacePtr whole = Bgra(png.Width(), png.Height());
    if (!whole) return false;
    for (int y = 0; y < whole->h; ++y) {
        const std::uint8_t* row = png.Row(y);
        if (!row) return SDL_SetError("%s", png.Error()), false;
        std::memcpy(static_cast<std::uint8_t*>(whole->pixels) + static_cast<std::ptrdiff_t>(y) * whole->pitch,
                    row, static_cast<std::size_t>(whole->w) * 4);
    }
    return SDL_SoftStretchLinear(whole.get(), nullptr, &target, nullptr) == 0;
}

namespace {

bool ReduceRows(int srcW, int srcH, Layout layout, const RowSource& rowAt, SDL_Surface& out) {
    const int w = out.w, h = out.h;
    if (w <= 0 || h <= 0 || w > srcW || h > srcH || out.format->format != SDL_PIXELFORMAT_BGRA32)
        return false;
    const int bpp = layout.bpp, oR = layout.r, oG = layout.g, oB = layout.b, oA = layout.a;
    const Footprints across(srcW, w), down(srcH, h);
    const std::size_t rowFloats = static_cast<std::size_t>(srcW) * 4;
    // A source row as colours weighted by their alpha, so that the colourless texels around a shape
    // do not darken it. Made once per row: a row on the edge of two footprints serves both.
    std::vector<float> row(rowFloats), sum(rowFloats);
    int rowHeld = -1;
    const auto weighted = [&](int y) {
        if (y == rowHeld) return true;
        rowHeld = y;
        const std::uint8_t* p = rowAt(y);
        if (!p) return false;
        float* r = row.data();
        // The layouts pictures decode to get loops with fixed offsets, which the compiler widens.
        if (bpp == 4 && oR == 2 && oG == 1 && oB == 0 && oA == 3)
            return WeightRow<4, 2, 1, 0, 3>(p, r, srcW), true;
        if (bpp == 4 && oR == 0 && oG == 1 && oB == 2 && oA == 3)
            return WeightRow<4, 0, 1, 2, 3>(p, r, srcW), true;
        if (bpp == 3 && oR == 0 && oG == 1 && oB == 2 && oA < 0)
            return WeightRow<3, 0, 1, 2, -1>(p, r, srcW), true;
        if (oA < 0) {
            for (int x = 0; x < srcW; ++x, p += bpp, r += 4)
                r[0] = 255.0f * p[oR], r[1] = 255.0f * p[oG], r[2] = 255.0f * p[oB], r[3] = 255.0f;
            return true;
        }
        for (int x = 0; x < srcW; ++x, p += bpp, r += 4) {
            const float a = p[oA];
            r[0] = a * p[oR], r[1] = a * p[oG], r[2] = a * p[oB], r[3] = a;
        }
        return true;
    };
    for (int oy = 0; oy < h; ++oy) {
        // Down first: whole rows, one multiply-add a float, which the compiler turns into wide steps.
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (int k = 0; k < down.count[oy]; ++k) {
            if (!weighted(down.first[oy] + k)) return false;
            const float wy = down.share[down.offset[oy] + k];
            float* __restrict s4 = sum.data();
            const float* __restrict r = row.data();
            for (std::size_t i = 0; i < rowFloats; ++i) s4[i] += wy * r[i];
        }
        auto* q = static_cast<std::uint8_t*>(out.pixels) + static_cast<std::ptrdiff_t>(oy) * out.pitch;
        for (int ox = 0; ox < w; ++ox, q += 4) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < across.count[ox]; ++k) {
                const float wx = across.share[across.offset[ox] + k];
                const float* s4 = &sum[static_cast<std::size_t>(across.first[ox] + k) * 4];
                r += wx * s4[0], g += wx * s4[1], b += wx * s4[2], a += wx * s4[3];
            }
            if (a <= 0) {
                q[kB] = q[kG] = q[kR] = q[kA] = 0;
                continue;
            }
            const float inverse = 1.0f / a;
            q[kR] = ToByte(r * inverse), q[kG] = ToByte(g * inverse), q[kB] = ToByte(b * inverse);
            q[kA] = ToByte(a);
        }
    }
    return true;
}

}  // namespace

void ApplyLook(Material material, unsigned char& r, unsigned char& g, unsigned char& b) {
    switch (material) {
        case Material::Locked: {
            // A flat, light grey: the shape is still recognisable but plainly not available yet.
            const float lum = 0.299f * r + 0.587f * g + 0.114f * b;
            r = g = b = ToByte(70 + lum * 0.6f);
            break;
        }
        case Material::Mixing:
            // Lifted a third of the way to white, so the ingredient being mixed glows a little.
            r = ToByte(r + (255 - r) * 0.35f);
            g = ToByte(g + (255 - g) * 0.35f);
            b = ToByte(b + (255 - b) * 0.35f);
            break;
        case Material::Normal:
        case Material::Additive:
            break;
    }
}

SdlTexture::SdlTexture(std::shared_ptr<RendererLink> link, std::filesystem::path file, int width, int height)
    : _link(std::move(link)), _file(std::move(file)), _width(width), _height(height) {}

SdlTexture::~SdlTexture() {
    if (_holding) std::erase(_link->holding, this);
    ReleasePixels();
}

void SdlTexture::DropScaled() {
    if (_link->renderer)
        for (const ScaledCopy& c : _scaled)
            if (c.texture) SDL_DestroyTexture(c.texture);
    _scaled.clear();
}

void SdlTexture::ReleasePixels() {
    DropScaled();
    // Once the renderer is gone it has already freed every texture it made.
    if (_link->renderer)
        for (SDL_Texture* t : {_base, _locked, _mixing})
            if (t) SDL_DestroyTexture(t);
    _base = _locked = _mixing = nullptr;
    _lockedTried = _mixingTried = false;
    _detail = 0;
    _texelW = _texelH = 0;
    _rebased = false;
}

bool SdlTexture::Decode(int w, int h) {
    SDL_Renderer* r = _link->renderer;
    SDL_Texture* t = nullptr;
    bool ok = true, opaque = false;
    if (_link->software) {
        // The software renderer's texture is a picture in memory: decoded straight into it, the
        // pixels exist once.
        t = SDL_CreateTexture(r, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        void* pixels = nullptr;
        int pitch = 0;
        ok = t && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0;
        if (ok) {
            SurfacePtr view = BgraOver(pixels, w, h, pitch);
            ok = view && DecodePngInto(_file, *view);
            if (ok) BleedIntoTransparent(*view), opaque = IsOpaque(*view);
            SDL_UnlockTexture(t);
        }
        if (ok) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
    } else {
        SurfacePtr s = Bgra(w, h);
        ok = s && DecodePngInto(_file, *s);
        if (ok) {
            BleedIntoTransparent(*s);
            opaque = IsOpaque(*s);
            ok = (t = MakeTexture(r, *s)) != nullptr;
        }
    }
    if (!ok) {
        Log::Warn("cannot read picture " + _file.string() + ": " + SDL_GetError());
        if (t) SDL_DestroyTexture(t);
        _failed = true;
        return false;
    }
    ReleasePixels();
    _base = t;
    _detail = DetailOf(w, h);
    _texelW = w, _texelH = h;
    _opaque = opaque;
    if (!_holding) {
        _link->holding.push_back(this);
        _holding = true;
    }
    return true;
}

float SdlTexture::DetailOf(int w, int h) const {
    return std::min(static_cast<float>(w) / static_cast<float>(std::max(1, _width)),
                    static_cast<float>(h) / static_cast<float>(std::max(1, _height)));
}

std::size_t SdlTexture::HeldBytes() const {
    const auto texels = [](int w, int h) {
        return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    };
    std::size_t n = 0;
    for (SDL_Texture* t : {_base, _locked, _mixing})
        if (t) n += texels(_texelW, _texelH);
    for (const ScaledCopy& c : _scaled) n += texels(c.w, c.h);
    return n;
}

bool SdlTexture::LetGoIfIdle(long frame, long idle) {
    if (frame - _lastUse <= idle) return false;
    ReleasePixels();
    _holding = false;
    return true;
}

bool SdlTexture::Sweep(long frame) {
    // A scaled copy is quick to make again; the decoded picture is not, so it stays longer.
    constexpr long kScaledIdleFrames = 10;
    // A large picture drawn at one size for this long keeps only its copy at that size.
    constexpr long kSteadyFrames = 10;
    if (LetGoIfIdle(frame, kIdleFrames)) return true;
    std::erase_if(_scaled, [&](const ScaledCopy& c) {
        if (frame - c.lastUse <= kScaledIdleFrames) return false;
        if (_link->renderer) SDL_DestroyTexture(c.texture);
        return true;
    });
    if (_link->renderer && _steady && _scaled.size() == 1 && !_locked && !_mixing) {
        const ScaledCopy& c = _scaled.front();
        if (c.source == _base && c.lastUse == frame && frame - c.made >= kSteadyFrames &&
            static_cast<long>(c.w) * c.h >= kLargeTexels) {
            // Software rendering draws it from the copy alone, so the picture it was made from can go:
            // a full-screen background is held once, not twice.
            SDL_DestroyTexture(_base);
            _base = c.texture;
            SDL_SetTextureScaleMode(_base, SDL_ScaleModeLinear);
            _texelW = c.w, _texelH = c.h;
            _detail = DetailOf(c.w, c.h);
            _scaled.clear();
            _rebased = true;
        }
    }
    return false;
}

SDL_Texture* SdlTexture::Scaled(SDL_Texture* texture, int w, int h, long frame) {
    // Sizes drawn in the last couple of frames stay (a picture shown at several sizes at once, or a
    // tween between two frames); older ones go when a new size comes, and there are never many.
    constexpr long kKeepFrames = 2;
    constexpr std::size_t kMostSizes = 32;
    if (!_link->renderer || w <= 0 || h <= 0) return nullptr;
    for (ScaledCopy& c : _scaled)
        if (c.source == texture && c.w == w && c.h == h) {
            c.lastUse = frame;
            return c.texture;
        }
    std::erase_if(_scaled, [&](const ScaledCopy& c) {
        if (frame - c.lastUse <= kKeepFrames) return false;
        SDL_DestroyTexture(c.texture);
        return true;
    });
    if (_scaled.size() >= kMostSizes) {
        auto oldest =
            std::min_element(_scaled.begin(), _scaled.end(),
                             [](const ScaledCopy& a, const ScaledCopy& b) { return a.lastUse < b.lastUse; });
        SDL_DestroyTexture(oldest->texture);
        _scaled.erase(oldest);
    }
    SDL_Renderer* r = _link->renderer;
    SDL_Texture* made = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!made) return nullptr;
    // A plain filtered stretch into the copy: no blending, no tint, so no scratch pictures either.
    SDL_Texture* target = SDL_GetRenderTarget(r);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(texture, &ca);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    bool ok = SDL_SetRenderTarget(r, made) == 0;
    if (ok) ok = SDL_RenderCopy(r, texture, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(r, target);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, cr, cg, cb);
    SDL_SetTextureAlphaMod(texture, ca);
    if (!ok) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    _scaled.push_back({texture, w, h, made, frame, frame});
    return made;
}

SDL_Texture* SdlTexture::Get(Material material, float scale, int exactW, int exactH) {
    if (!_link->renderer) return nullptr;
    _lastUse = _link->frame;
    // Decoded again only when the draw would enlarge what is held by more than a pixel and the file
    // has finer detail to give; a finer decode that fails keeps the coarser picture on screen.
    const bool enlarges = scale * static_cast<float>(_width) > static_cast<float>(_texelW) * 1.01f + 1 ||
                          scale * static_cast<float>(_height) > static_cast<float>(_texelH) * 1.01f + 1;
    // One decoded at the exact size of a first enlarged draw and then drawn larger still goes back to
    // the file's own size, which the renderer filters once, rather than enlarging an enlargement.
    const float detail = DetailFor(scale);
    const bool finer = !_base || (enlarges && (detail > _detail || _detail > 1));
    // A picture that had to be decoded again after keeping only its drawn size is not drawn at one
    // size: it keeps what it decodes from then on.
    if (finer && _rebased) _steady = false;
    if (finer && !_failed) {
        // A large picture first drawn smaller than baked goes straight to that size on the software
        // renderer, which would otherwise hold the decoded picture and its copy at the drawn size side
        // by side until it keeps only the copy (a background at a scene change). It then counts as
        // holding only its drawn size: a later, larger draw decodes it again and keeps that.
        const bool reduced = !_base && _link->software && _steady && exactW > 0 && exactH > 0 &&
                             exactW < _width && exactH < _height &&
                             static_cast<long>(exactW) * exactH >= kLargeTexels;
        const bool exact =
            reduced || (!_base && exactW >= _width && exactH >= _height && exactW > 0 && exactH > 0);
        const int w =
            exact ? exactW : std::max(1, static_cast<int>(std::lround(static_cast<float>(_width) * detail)));
        const int h =
            exact ? exactH : std::max(1, static_cast<int>(std::lround(static_cast<float>(_height) * detail)));
        if (!Decode(w, h) && !_base) return nullptr;
        if (reduced && _base) _rebased = true;
    }
    if (!_base) return nullptr;
    SDL_Texture** slot = nullptr;
    bool* tried = nullptr;
    if (material == Material::Locked) {
        slot = &_locked, tried = &_lockedTried;
    } else if (material == Material::Mixing) {
        slot = &_mixing, tried = &_mixingTried;
    } else {
        return _base;
    }
    if (*slot) return *slot;
    if (*tried) return _base;
    // Made from the file again rather than kept in memory beside every texture: few sprites ever
    // show these looks, and each needs its copy only once.
    *tried = true;
    SurfacePtr s = LoadBgra(_file, _texelW, _texelH);
    if (!s) return _base;
    BleedIntoTransparent(*s);
    Recolour(*s, material);
    *slot = MakeTexture(_link->renderer, *s);
    return *slot ? *slot : _base;
}

std::shared_ptr<SdlTexture> LoadTexture(const std::shared_ptr<RendererLink>& link,
                                        const std::filesystem::path& file) {
    if (!link || !link->renderer) return nullptr;
    int w = 0, h = 0;
    if (!ReadPngSize(file, w, h) || !EndsLikeAPng(file)) {
        Log::Warn("cannot read picture " + file.string() + ": not a whole PNG file");
        return nullptr;
    }
    return std::make_shared<SdlTexture>(link, file, w, h);
}

}  // namespace Platform::Sdl
