#include "platform/sdl/SdlDisplay.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace Platform::Sdl {

std::optional<std::string> UnaskedInvisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0))
        return std::nullopt;
    // SDL_VIDEODRIVER may list several drivers to try, separated by commas.
    if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked && std::strstr(asked, driver))
        return std::nullopt;
    return std::string(driver);
}

}  // namespace Platform::Sdl
