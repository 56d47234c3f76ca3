/*
 * Loads a PNG through LoadPng and copies it into a tightly packed RGBA buffer, leaving the output
 * untouched on failure.
 */
#include "platform/sdl/SdlImageFile.h"

#include <SDL.h>

#include "platform/sdl/SdlPng.h"

namespace Platform::Sdl {

bool ReadImage(const std::filesystem::path& file, ImagePixels& out) {
    SDL_Surface* loaded = LoadPng(file);
    if (!loaded) return false;
    // ABGR8888 names a packed 32-bit value: on a little-endian machine its bytes lie in memory as
    // R, G, B, A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied singly because a surface's pitch may exceed width * 4, while the output
        // has no padding.
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, out.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace Platform::Sdl
