#pragma once

#include <functional>

namespace Platform {
class App;
}

namespace Platform::Sdl {

class SdlWindow;
class SdlRenderer;

struct LoopOptions {
    long frames = -1;          // stop after this many frames; -1: when the window closes
    float fixedDt = 0;         // seconds per frame; 0: the real time between frames
    int targetFrameRate = 60;  // frames are paced to this, vsync or not
    bool paced = true;         // false: each frame as soon as the last has run (on fixed or replayed steps)
    float maxDt = 0.1f;        // a stall (a drag of the window, a debugger) counts as this much time at most
    std::function<void(App&)> beforeFrame;  // after the window's events, just before each frame
    // Given the frame time the loop would run, the one to run instead (a replay's recorded steps).
    std::function<float(App&, float)> stepOf;
    std::function<bool(App&)> afterFrame;  // after each frame; false ends the loop
    // Browser, with a fixed dt, and a window unpaced: only one frame in so many is shown (a bot or a
    // replay running faster than the display), and always the last. willShow hears before each frame
    // whether it is shown: the others need not be drawn.
    int framesPerShow = 1;
    std::function<void(bool)> willShow;
};

/// Runs the app in the window: events, a frame, present, then sleep to the next frame's time. While the
/// window is minimised or the app is in the background, no frames run and the loop waits for events.
/// Returns the number of frames run.
long RunWindowed(App& app, SdlWindow& window, SdlRenderer& renderer, const LoopOptions& options);

#ifdef __EMSCRIPTEN__
/// The browser owns the loop: frames run from its animation-frame callback, so this returns at once.
/// `ended` is called with the number of frames run once the loop is over (its frames run, afterFrame
/// said stop, or the page went away); app, window and renderer must live until then.
void RunInBrowser(App& app, SdlWindow& window, SdlRenderer& renderer, LoopOptions options,
                  std::function<void(long)> ended);
#endif

}  // namespace Platform::Sdl
