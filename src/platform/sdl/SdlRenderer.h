#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/render/Renderer.h"

struct SDL_Renderer;

namespace Platform::Sdl {

/// Draws the world through the main camera, then the canvases, into an SDL renderer (a window's or a
/// software one on an offscreen surface).
///
/// World pass: the frame's DrawList (sprite renderers and particle systems by their SortKey, the one
/// order the event system hits by too); masked sprites go through SdlMaskCompositor. Locked and
/// Mixing are recoloured copies of the picture made on first use; Additive is additive blending.
/// On the software renderer, triangles go through SdlSoftwareGeometry first.
///
/// Canvases follow in sorting order: images (simple, or filled horizontally, vertically or radially),
/// labels through the font library, canvas-group alpha multiplied down the tree.
class SdlRenderer : public IRenderer {
  public:
    /// Takes ownership of renderer; the window it draws into must outlive this object, and target (what
    /// it draws into, when that is not a window) is held until the renderer is gone. Installs itself as
    /// the loader of sprite textures (sprites loaded before then are reloaded).
    explicit SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<void> target = {});
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    ~SdlRenderer() override;

    void Render(World& world) override;
    void SceneChanged() override;
    /// Shows the frame in the window (nothing to do offscreen).
    void Present();
    /// Draws into a picture of its own, leaving the window's or surface's frame as it was.
    std::vector<std::uint8_t> DrawPicture(Node& subject, const PictureRequest& request) override;
    /// Writes what the last Render drew as a PNG; false, with the reason logged, when it can't.
    bool SaveScreenshot(const std::filesystem::path& file);

    SDL_Renderer* Native() const;
    /// Text blocks currently kept as textures.
    std::size_t CachedTextCount() const;
    /// Bytes of pixels held now by the pictures drawn (decoded, their looks and scaled copies) and by
    /// the renderer's own scratch pictures for masks; text blocks are not included.
    std::size_t TextureBytes() const;
    /// Bytes of pixels held now by rendered text blocks.
    std::size_t TextBytes() const;
    /// Fonts open now.
    std::size_t OpenFontCount() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::shared_ptr<void> _target;
};

}  // namespace Platform::Sdl
