#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlX11.h"

namespace Platform::Sdl {

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options) {
    // Must come before the video system starts, which is when SDL reads the DPI awareness.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // The mouse is our pointer 0 already; touches SDL made from it would be a second finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("cannot start the video system: ") + SDL_GetError());
        return nullptr;
    }
    int w = std::max(64, options.width), h = std::max(64, options.height);
    // A phone's or a tablet's pixel count is more than most desktop screens have room for.
    if (SDL_Rect usable; SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // One factor for both sides keeps the shape, and the 1 stops enlarging: 2000 x 1000 on a
        // usable 1000 x 800 gives min(1, 0.475, 0.76), so about 950 x 475.
        const float k = std::min({1.0f, 0.95f * static_cast<float>(usable.w) / static_cast<float>(w),
                                  0.95f * static_cast<float>(usable.h) / static_cast<float>(h)});
        w = std::max(64, static_cast<int>(static_cast<float>(w) * k));
        h = std::max(64, static_cast<int>(static_cast<float>(h) * k));
    }
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        // No SdlWindow exists yet whose destructor would balance the init above.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 320, 180);
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, options.dpi));
}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(_window);
    // SDL counts subsystem starts, so this gives back only the one Open took.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last one out also lets SDL release what it set up on the side (the desktop bus, hints).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

std::unique_ptr<SdlRenderer> SdlWindow::CreateRenderer() {
    // Without a graphics driver SDL's software renderer, which the game's drawing is tuned for, draws
    // straight into the window's pixels: OpenGL's software rasteriser would do it more slowly and
    // cost about 100 MB. A driver asked for by name (SDL_RENDER_DRIVER) is used whatever it is.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    SDL_Renderer* r = nullptr;
    if (!(asked && *asked) && XServerRendersNothingDirectly(_window)) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) r = SDL_CreateRenderer(_window, -1, 0);
    if (!r) r = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Log::Error(std::string("cannot draw into the window: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(r);
}

int SdlWindow::PixelWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(_window, &w, &h);
    // Stays at 1 even when SDL reports no size, so the app never gets a zero width.
    return std::max(1, w);
}

int SdlWindow::PixelHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(_window, &w, &h);
    return std::max(1, h);
}

float SdlWindow::Dpi() const {
    if (_dpiOverride > 0) return _dpiOverride;
    float ddpi = 0;
    // 0 tells the app that the density is unknown.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &ddpi, nullptr, nullptr) != 0) return 0;
    return ddpi > 0 ? ddpi : 0;
}

PointerSpace SdlWindow::Pointers() const {
    PointerSpace s;
    // Both sizes are needed because window units and pixels differ on a high-density display.
    SDL_GetWindowSize(_window, &s.windowWidth, &s.windowHeight);
    SDL_GetWindowSizeInPixels(_window, &s.pixelWidth, &s.pixelHeight);
    return s;
}

void SdlWindow::ApplyScreen(App& app) const {
    app.SetScreen(PixelWidth(), PixelHeight(), Dpi());
}

bool SdlWindow::HandleEvent(const SDL_Event& e, App& app) {
    if (QueuePointerEvent(e, app, Pointers())) return true;
    // No return here: HandleAppEvent sees these window events too.
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED))
        ApplyScreen(app);
    HandleAppEvent(e, app, _state);
    return !_state.quit;
}

PlatformId DetectPlatform() {
    const char* name = SDL_GetPlatform();
    if (std::strcmp(name, "Android") == 0) return PlatformId::Android;
    if (std::strcmp(name, "iOS") == 0) return PlatformId::IOS;
    // Any other name lands here, the browser's included.
    return PlatformId::Desktop;
}

}  // namespace Platform::Sdl
