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
    float maxDt = 0.1f;        // a stall (a drag of the window, a debugger) counts as this much time at most
    std::function<void(App&)> beforeFrame;  // after the window's events, just before each frame
};

/// Runs the app in the window: events, a frame, present, then sleep to the next frame's time. While the
/// window is minimised or the app is in the background, no frames run and the loop waits for events.
/// Returns the number of frames run.
long RunWindowed(App& app, SdlWindow& window, SdlRenderer& renderer, const LoopOptions& options);

}  // namespace Platform::Sdl
