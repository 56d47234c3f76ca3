#include "platform/sdl/SdlTexture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/Log.h"

namespace Platform::Sdl {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Bytes B, G, R, A in memory, whatever the machine's endianness. That is the software renderer's own
// layout on the machines we ship to, so its blits need no conversion; GPU renderers take it as it is.
constexpr int kB = 0, kG = 1, kR = 2, kA = 3;

SurfacePtr LoadBgra(const std::filesystem::path& file) {
    SurfacePtr loaded(IMG_Load(file.string().c_str()));
    if (!loaded) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_BGRA32, 0));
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

SdlTexture::SdlTexture(std::shared_ptr<RendererLink> link, SDL_Texture* base, std::filesystem::path file,
                       int width, int height, bool opaque)
    : _link(std::move(link)),
      _base(base),
      _file(std::move(file)),
      _width(width),
      _height(height),
      _opaque(opaque) {}

SdlTexture::~SdlTexture() {
    // Once the renderer is gone it has already freed every texture it made.
    if (!_link || !_link->renderer) return;
    for (SDL_Texture* t : {_base, _locked, _mixing})
        if (t) SDL_DestroyTexture(t);
    for (const ScaledCopy& c : _scaled)
        if (c.texture) SDL_DestroyTexture(c.texture);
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
    _scaled.push_back({texture, w, h, made, frame});
    return made;
}

SDL_Texture* SdlTexture::ForMaterial(Material material) {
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
    if (*tried || !_link->renderer) return _base;
    // Made from the file again rather than kept in memory beside every texture: few sprites ever
    // show these looks, and each needs its copy only once.
    *tried = true;
    SurfacePtr s = LoadBgra(_file);
    if (!s) return _base;
    BleedIntoTransparent(*s);
    Recolour(*s, material);
    *slot = MakeTexture(_link->renderer, *s);
    return *slot ? *slot : _base;
}

std::shared_ptr<SdlTexture> LoadTexture(const std::shared_ptr<RendererLink>& link,
                                        const std::filesystem::path& file) {
    if (!link || !link->renderer) return nullptr;
    SurfacePtr s = LoadBgra(file);
    if (!s) {
        Log::Warn("cannot read picture " + file.string() + ": " + SDL_GetError());
        return nullptr;
    }
    BleedIntoTransparent(*s);
    SDL_Texture* t = MakeTexture(link->renderer, *s);
    if (!t) {
        Log::Warn("cannot make a texture of " + file.string() + ": " + SDL_GetError());
        return nullptr;
    }
    return std::make_shared<SdlTexture>(link, t, file, s->w, s->h, IsOpaque(*s));
}

}  // namespace Platform::Sdl
