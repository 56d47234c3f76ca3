#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Platform::Sdl {

/// Shared by a renderer and every texture made for it. Sprites sit in the resource cache long after
/// the renderer that made their textures has gone (statics die last), so a texture asks this link
/// whether its renderer still exists before it calls into it.
struct RendererLink {
    SDL_Renderer* renderer = nullptr;
};

/// A sprite's picture in a renderer, with its material looks made the first time they are drawn.
class SdlTexture {
  public:
    SdlTexture(std::shared_ptr<RendererLink> link, SDL_Texture* base, std::filesystem::path file, int width,
               int height, bool opaque);
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;
    ~SdlTexture();

    /// The picture for a material: Locked and Mixing have their own recoloured copy; Normal and Additive
    /// share the original (Additive differs only in how it is blended). Falls back to the original when a
    /// copy cannot be made.
    SDL_Texture* ForMaterial(Material material);
    const RendererLink* Link() const { return _link.get(); }
    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Every texel fully opaque: drawn untinted it can be copied rather than blended, which the
    /// software renderer does several times faster (full-screen backgrounds).
    bool Opaque() const { return _opaque; }

    /// texture (this picture in one of its looks) filtered to w x h pixels, made on first use and kept
    /// while it is drawn every frame (frame: the renderer's frame number). The software renderer makes
    /// scratch pictures for most scaled copies, every frame; drawing (a part of) the kept copy unscaled
    /// needs none. nullptr when the copy cannot be made.
    SDL_Texture* Scaled(SDL_Texture* texture, int w, int h, long frame);

  private:
    struct ScaledCopy {
        SDL_Texture* source = nullptr;
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
        long lastUse = 0;
    };

    std::shared_ptr<RendererLink> _link;
    SDL_Texture* _base = nullptr;
    SDL_Texture* _locked = nullptr;
    SDL_Texture* _mixing = nullptr;
    bool _lockedTried = false;
    bool _mixingTried = false;
    std::filesystem::path _file;
    int _width = 0;
    int _height = 0;
    bool _opaque = false;
    std::vector<ScaledCopy> _scaled;
};

/// Loads a PNG into a texture of the linked renderer; nullptr when the file cannot be read.
std::shared_ptr<SdlTexture> LoadTexture(const std::shared_ptr<RendererLink>& link,
                                        const std::filesystem::path& file);

/// Recolours one straight-alpha pixel to a material's look. Pictures get it once per texel when their
/// copy is made; untextured fills get it on their colour.
void ApplyLook(Material material, unsigned char& r, unsigned char& g, unsigned char& b);

}  // namespace Platform::Sdl
