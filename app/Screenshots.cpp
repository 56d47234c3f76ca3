/*
 * Saves the renderer's last picture to a file, and turns the three possible outcomes into a
 * printed reason and a bool for --screenshot.
 */
#include "Screenshots.h"

#include <cstdio>

#ifdef ICECREAM_HAVE_SDL
#include "platform/sdl/SdlRenderer.h"
#endif

PictureSaved SavePicture([[maybe_unused]] Platform::IRenderer& renderer,
                         [[maybe_unused]] const std::filesystem::path& file) {
#ifdef ICECREAM_HAVE_SDL
    // The cast gives null for any other renderer, a wrapper around an SdlRenderer included, so
    // callers must pass the inner one to get a file.
    if (auto* sdl = dynamic_cast<Platform::Sdl::SdlRenderer*>(&renderer))
        return sdl->SaveScreenshot(file) ? PictureSaved::Yes : PictureSaved::CannotWrite;
#endif
    return PictureSaved::NothingDrawn;
}

bool SaveScreenshot(const CommandLine& cl, Platform::IRenderer& renderer) {
    if (cl.screenshot.empty()) return true;
    switch (SavePicture(renderer, cl.screenshot)) {
        case PictureSaved::Yes:
            return true;
        case PictureSaved::CannotWrite:
            std::fprintf(stderr, "icecream: cannot write the screenshot %s\n", cl.screenshot.c_str());
            return false;
        case PictureSaved::NothingDrawn:
            break;
    }
    std::fprintf(stderr, "icecream: this build draws nothing, so there is no screenshot to save\n");
    return false;
}
