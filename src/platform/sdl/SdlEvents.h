#pragma once

#include <cstdint>

union SDL_Event;

namespace Platform {
class App;
}

namespace Platform::Sdl {

/// How SDL's event coordinates relate to the app's screen: mouse positions come in window units,
/// which on a high-density display are fewer than the pixels the app lays out in.
struct PointerSpace {
    int windowWidth = 1;
    int windowHeight = 1;
    int pixelWidth = 1;
    int pixelHeight = 1;
};

/// Turns one SDL event into the app's pointer input: the mouse is pointer 0 while its left button is
/// held, each finger is its own pointer; positions in screen pixels with the origin at the bottom left.
/// The mouse events SDL makes up from touches, and the touches it makes up from the mouse, are
/// ignored so that nothing counts twice. True when the event was pointer input.
bool QueuePointerEvent(const SDL_Event& e, App& app, const PointerSpace& space);

/// The pointer id a finger is known by: never 0 (the mouse's), stable while the finger is down.
int FingerPointerId(std::int64_t fingerId);

/// What the app's window and the operating system have said about it so far.
struct AppEventState {
    bool focused = true;
    bool minimised = false;
    bool background = false;
    bool quit = false;
    /// Nothing of the app is on screen: no point drawing, and mobile systems forbid it.
    bool Hidden() const { return minimised || background; }
    bool Paused() const { return !focused || Hidden(); }
};

/// Quit, window close, focus, minimise and background events: updates state and tells the app
/// whether it is paused (so saves are flushed when it goes away). True when the event was one of these.
bool HandleAppEvent(const SDL_Event& e, App& app, AppEventState& state);

}  // namespace Platform::Sdl
