#pragma once

#include <SDL.h>

#include <array>
#include <vector>

namespace Platform::Sdl {

/// Triangles as the software renderer can draw them safely: what it rasterises wrongly or at
/// enormous cost is reshaped first. Holds the scratch vectors, so a steady scene does not touch the
/// heap.
class SdlSoftwareGeometry {
  public:
    /// Triangles reaching well outside a target of w x h pixels are cut to it (the usual ones pass
    /// untouched).
    void ClipToTarget(std::vector<SDL_Vertex>& verts, std::vector<int>& indices, int w, int h);
    /// Triangles too large for the renderer's texel sums, for a texture of this size, are halved
    /// until every sum fits.
    void SplitLarge(std::vector<SDL_Vertex>& verts, std::vector<int>& indices, int textureW, int textureH);

  private:
    std::vector<SDL_Vertex> _verts;
    std::vector<int> _indices;
    std::vector<SDL_Vertex> _polygon;
    std::vector<SDL_Vertex> _polygonWork;
    std::vector<std::array<SDL_Vertex, 3>> _pieces;
};

}  // namespace Platform::Sdl
