/*
 * Keeps an ARGB8888 surface in ordinary memory and makes software renderers that draw straight
 * into its pixels. The object and its renderers share the surface through SDL's reference count.
 */
#include "platform/sdl/SdlOffscreen.h"

#include <SDL.h>

#include <string>

#include "platform/base/Log.h"
#include "platform/sdl/SdlRenderer.h"

namespace Platform::Sdl {

std::unique_ptr<SdlOffscreen> SdlOffscreen::Create(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::Error(std::string("offscreen picture: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlOffscreen>(new SdlOffscreen(s));
}

SdlOffscreen::~SdlOffscreen() {
    SDL_FreeSurface(_surface);
}

int SdlOffscreen::Width() const {
    return _surface->w;
}

int SdlOffscreen::Height() const {
    return _surface->h;
}

std::unique_ptr<SdlRenderer> SdlOffscreen::CreateRenderer() {
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(_surface);
    if (!r) {
        Log::Error(std::string("software renderer: ") + SDL_GetError());
        return nullptr;
    }
    // SDL_FreeSurface only lowers the count while other references remain. This extra one is for
    // the shared_ptr's deleter, the first for our destructor; without it the later of the two
    // would touch freed memory.
    ++_surface->refcount;
    return std::make_unique<SdlRenderer>(r, std::shared_ptr<SDL_Surface>(_surface, SDL_FreeSurface));
}

}  // namespace Platform::Sdl
