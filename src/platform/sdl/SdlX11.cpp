#include "platform/sdl/SdlX11.h"

#include <SDL.h>
// Its own file: the X headers SDL_syswm.h brings define macros that clash with the game's names.
#include <SDL_syswm.h>

#include <cstring>
#include <initializer_list>

namespace Platform::Sdl {

bool XServerRendersNothingDirectly(SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!window || !driver || std::strcmp(driver, "x11") != 0) return false;
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11 || !wm.info.x11.display)
        return false;
    // SDL has mapped the X library already; the function is found in it rather than linked.
    static void* const x11 = SDL_LoadObject("libX11.so.6");
    using Query = int (*)(Display*, const char*, int*, int*, int*);
    const auto query = x11 ? reinterpret_cast<Query>(SDL_LoadFunction(x11, "XQueryExtension")) : nullptr;
    if (!query) return false;
    int opcode = 0, event = 0, error = 0;
    for (const char* direct : {"DRI3", "DRI2", "NV-GLX"})
        if (query(wm.info.x11.display, direct, &opcode, &event, &error)) return false;
    return true;
#else
    (void)window;
    return false;
#endif
}

}  // namespace Platform::Sdl
