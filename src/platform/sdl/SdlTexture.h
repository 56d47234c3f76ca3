#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Platform::Sdl {

class SdlTexture;

/// Shared by a renderer and every texture made for it. Sprites sit in the resource cache long after
/// the renderer that made their textures has gone (statics die last), so a texture asks this link
/// whether its renderer still exists before it calls into it.
struct RendererLink {
    SDL_Renderer* renderer = nullptr;
    /// The renderer's frame number, for telling which pictures are still being drawn.
    long frame = 0;
    /// Textures of a software renderer are pictures in memory, filled in place.
    bool software = false;
    /// Textures holding decoded pixels, for the renderer's sweep of pictures no longer drawn.
    std::vector<SdlTexture*> holding;
};

/// A sprite's picture in a renderer. Only its size is read when the sprite loads; the pixels are
/// decoded the first time it is drawn, at the detail that draw needs (decoded again, finer, when a
/// later draw needs more), and let go once it has not been drawn for a while. Its material looks are
/// made the first time they are drawn.
class SdlTexture {
  public:
    SdlTexture(std::shared_ptr<RendererLink> link, std::filesystem::path file, int width, int height);
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;
    ~SdlTexture();

    /// The picture for a material, decoded with at least `scale` output pixels per baked pixel in mind
    /// (the larger of the two axes). Locked and Mixing have their own recoloured copy; Normal and
    /// Additive share the original (Additive differs only in how it is blended). Falls back to the
    /// original when a copy cannot be made; nullptr when the file cannot be decoded.
    /// A first draw that enlarges the picture to exactW x exactH pixels (when given) decodes it at
    /// that size.
    SDL_Texture* Get(Material material, float scale, int exactW = 0, int exactH = 0);
    const RendererLink* Link() const { return _link.get(); }
    /// The baked picture's size, whatever detail it is decoded at.
    int Width() const { return _width; }
    int Height() const { return _height; }
    /// The size of what Get returned last.
    int TexelWidth() const { return _texelW; }
    int TexelHeight() const { return _texelH; }
    /// Every texel fully opaque (known once decoded): drawn untinted it can be copied rather than
    /// blended, which the software renderer does several times faster (full-screen backgrounds).
    bool Opaque() const { return _opaque; }
    /// Whether decoded pixels are held now.
    bool Decoded() const { return _base != nullptr; }
    /// Bytes of pixels held now: the decoded picture, its looks and its scaled copies.
    std::size_t HeldBytes() const;

    /// texture (this picture in one of its looks) filtered to w x h pixels, made on first use and kept
    /// while it is drawn every frame (frame: the renderer's frame number). The software renderer makes
    /// scratch pictures for most scaled copies, every frame; drawing (a part of) the kept copy unscaled
    /// needs none. nullptr when the copy cannot be made.
    SDL_Texture* Scaled(SDL_Texture* texture, int w, int h, long frame);

    /// Pictures not drawn for this many frames let go of their pixels (decoded again when drawn).
    static constexpr long kIdleFrames = 240;
    /// Lets go of scaled copies not drawn for a while, and of every pixel when the picture itself has
    /// not been drawn for kIdleFrames. True when no pixels are held any more; the caller then takes it
    /// off its link's list.
    bool Sweep(long frame);
    /// Lets go of every pixel when the picture has not been drawn for more than `idle` frames; true
    /// when no pixels are held any more.
    bool LetGoIfIdle(long frame, long idle);

  private:
    struct ScaledCopy {
        SDL_Texture* source = nullptr;
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
        long lastUse = 0;
        long made = 0;
    };

    bool Decode(int w, int h);
    /// The fraction of the baked picture's size that w x h pixels hold (the smaller of the two axes).
    float DetailOf(int w, int h) const;
    void DropScaled();
    void ReleasePixels();

    std::shared_ptr<RendererLink> _link;
    SDL_Texture* _base = nullptr;
    SDL_Texture* _locked = nullptr;
    SDL_Texture* _mixing = nullptr;
    bool _lockedTried = false;
    bool _mixingTried = false;
    bool _failed = false;
    bool _holding = false;
    bool _rebased = false;  // only the copy at the drawn size is held
    bool _steady = true;    // may keep only its copy at the drawn size
    std::filesystem::path _file;
    int _width = 0;
    int _height = 0;
    float _detail = 0;  // of what is decoded now; 0: nothing
    int _texelW = 0;
    int _texelH = 0;
    bool _opaque = false;
    long _lastUse = 0;
    std::vector<ScaledCopy> _scaled;
};

/// A texture of the linked renderer for a PNG, which is decoded when first drawn; nullptr when the
/// file is not a whole PNG.
std::shared_ptr<SdlTexture> LoadTexture(const std::shared_ptr<RendererLink>& link,
                                        const std::filesystem::path& file);

/// A w x h copy of a decoded picture (any format the image library reads) in the BGRA layout
/// textures are made from, each pixel the alpha-weighted average of the part of the source it
/// covers, so reduced pictures neither shimmer nor darken at their edges. nullptr when it can't.
SDL_Surface* ReducedCopy(SDL_Surface& source, int w, int h);
/// The same into a BGRA surface of the size wanted (no larger than the source); false when it can't.
bool ReduceInto(SDL_Surface& source, SDL_Surface& target);
/// Fills a BGRA surface with a PNG file at the surface's size: reduced as ReduceInto does while the
/// rows decode, so a large file never exists in memory at its own size; enlarged by linear filtering.
/// False, with SDL's error set, when the file can't be read.
bool DecodePngInto(const std::filesystem::path& file, SDL_Surface& target);

/// Recolours one straight-alpha pixel to a material's look. Pictures get it once per texel when their
/// copy is made; untextured fills get it on their colour.
void ApplyLook(Material material, unsigned char& r, unsigned char& g, unsigned char& b);

}  // namespace Platform::Sdl
