/*
 * Hands the address to SDL_OpenURL; true means SDL accepted the request, not that a page was
 * shown.
 */
#include "platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

namespace Platform::Sdl {
namespace {

class SdlUrlOpener : public IUrlOpener {
  public:
    bool Open(const std::string& url) override { return SDL_OpenURL(url.c_str()) == 0; }
};

}  // namespace

std::unique_ptr<IUrlOpener> MakeUrlOpener() {
    return std::make_unique<SdlUrlOpener>();
}

}  // namespace Platform::Sdl
