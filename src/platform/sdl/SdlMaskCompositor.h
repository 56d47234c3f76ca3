#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/SdlPixelRect.h"

namespace Platform::Sdl {

class SdlTexture;

/// Draws the sprites of a frame that ask for masks. Masks follow their picture's alpha: what the masks
/// cover is drawn once a frame, when the first such sprite needs it, into a coverage picture (its
/// alpha is the union of the masks). A masked sprite is drawn into a scratch layer, its alpha
/// multiplied by the coverage (or by what the coverage leaves), and the layer is drawn in its place.
/// Renderers that blend with custom factors do the multiplying on the GPU; the software renderer does
/// it on the pixels. Only the part of a sprite over the masks goes through the layer; where the
/// coverage under it is all or nothing, no layer is needed at all.
///
/// Cut edges: a mask with an edge width also covers, in a second coverage picture, a band that wide
/// around itself (its picture scaled up about its pivot). A sprite visible outside masks with an edge
/// colour shows its own pixels times that colour in the band: the sprite as it is, minus the holes,
/// then over it the sprite tinted, only within the bands and outside the holes.
class SdlMaskCompositor {
  public:
    /// What the compositor draws with: the renderer that owns it.
    class Painter {
      public:
        virtual ~Painter() = default;
        /// The item through m (world to what is drawn into), its colour times tint.
        virtual void PaintItem(const DrawList::Item& item, const Affine2D& m, Color tint) = 0;
        /// The item onto the output, only within the given rectangles.
        virtual void PaintItemWithin(const DrawList::Item& item, const std::vector<PixelRect>& clips,
                                     Color tint) = 0;
        /// A mask's picture (none: its rectangle) in white through m, blended over what is there.
        virtual void PaintMask(SdlTexture* picture, const Affine2D& m, const Rect& local) = 0;
        /// Draws go into the top left w x h of texture, cleared, with this blend mode, until EndTarget.
        virtual void BeginTarget(SDL_Texture* texture, int w, int h, SDL_BlendMode blend) = 0;
        virtual void EndTarget() = 0;
        virtual SdlTexture* TextureOf(const Sprite* sprite) = 0;
    };

    SdlMaskCompositor(SDL_Renderer* renderer, Painter& painter);
    SdlMaskCompositor(const SdlMaskCompositor&) = delete;
    SdlMaskCompositor& operator=(const SdlMaskCompositor&) = delete;
    ~SdlMaskCompositor();

    /// The masks of this frame's world pass; view is the part of the output the camera draws into.
    void BeginFrame(const DrawList& list, const Affine2D& worldToOutput, const PixelRect& view);
    /// A sprite that asks for masks.
    void Draw(const DrawList::Item& item);
    /// The pixels this frame's masks (with their edge bands) cover, within the view.
    const PixelRect& Area() const { return _area; }
    /// Bytes of pixels held by the scratch pictures.
    std::size_t HeldBytes() const;

  private:
    struct MaskShape {
        SdlTexture* texture = nullptr;
        Affine2D toOutput;      // the hole
        Affine2D edgeToOutput;  // the hole with its edge band
        Rect local;
        PixelRect bounds;
        PixelRect edgeBounds;
        bool hasEdge = false;
    };
    // One union of masks: the holes, or the holes with their edge bands.
    struct Coverage {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::vector<Uint8> alpha;  // software only: the union's alpha, one byte a pixel of the mask area
        bool built = false;
        bool ok = false;
    };
    enum class Seen { None, Full, Partial };

    void Build(Coverage& c, bool edges);
    Seen Look(const Coverage& c, const PixelRect& r) const;
    void DrawWith(const DrawList::Item& item, const PixelRect& r, bool inside, Coverage& c);
    // The item through a scratch layer, its alpha times keep's coverage and times what erase's leaves
    // (either may be none); false when the layer could not be made.
    bool ThroughLayer(const DrawList::Item& item, const PixelRect& r, const Coverage* keep,
                      const Coverage* erase, Color tint);
    void Within(const DrawList::Item& item, const PixelRect& r, bool within, Color tint);
    bool EnsureTarget(SDL_Texture*& texture, int& w, int& h, int needW, int needH);

    SDL_Renderer* _renderer;
    Painter& _painter;
    Affine2D _worldToOutput;
    PixelRect _view;
    PixelRect _area;  // every mask with its band, within the view
    bool _anyEdge = false;
    std::vector<MaskShape> _masks;
    Coverage _holes;
    Coverage _edges;
    bool _blendChecked = false;
    bool _customBlend = false;
    SDL_BlendMode _keepInside = SDL_BLENDMODE_INVALID;
    SDL_BlendMode _eraseOutside = SDL_BLENDMODE_INVALID;
    SDL_Texture* _layer = nullptr;
    int _layerW = 0, _layerH = 0;
    std::vector<Uint32> _pixels;
    std::vector<PixelRect> _clips;
};

}  // namespace Platform::Sdl
