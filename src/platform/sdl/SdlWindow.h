#pragma once

#include <memory>
#include <string>

#include "platform/render/Screen.h"
#include "platform/sdl/SdlEvents.h"

struct SDL_Window;

namespace Platform::Sdl {

class SdlRenderer;

struct WindowOptions {
    std::string title = "Ice Cream Maker";  // the game's name in its English locale file
    int width = 1136;                       // pixels asked for; shrunk, keeping the shape, to fit the display
    int height = 640;
    float dpi = 0;  // 0: ask the display
};

/// The game's one window: landscape, resizable, at full pixel density. It keeps the app told about
/// its size, density, focus and visibility.
class SdlWindow {
  public:
    /// nullptr, with the reason logged, when there is no display to open a window on.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    /// A renderer drawing into this window (vsync off: the main loop paces frames itself); the window
    /// must outlive it. nullptr, with the reason logged, when none can be made.
    std::unique_ptr<SdlRenderer> CreateRenderer();

    int PixelWidth() const;
    int PixelHeight() const;
    float Dpi() const;
    PointerSpace Pointers() const;
    const AppEventState& State() const { return _state; }
    SDL_Window* Native() const { return _window; }

    /// Feeds one event to the app: pointers, resizes, focus, minimising, backgrounding and quitting.
    /// False once the app should end.
    bool HandleEvent(const SDL_Event& e, App& app);
    /// Tells the app the window's current pixel size and density.
    void ApplyScreen(App& app) const;

  private:
    explicit SdlWindow(SDL_Window* window, float dpiOverride) : _window(window), _dpiOverride(dpiOverride) {}
    SDL_Window* _window;
    float _dpiOverride;
    AppEventState _state;
};

/// Which platform SDL says this is.
PlatformId DetectPlatform();

}  // namespace Platform::Sdl
