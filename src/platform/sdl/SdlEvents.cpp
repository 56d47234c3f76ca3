/*
 * Translates SDL events into the app's pointer input and pause state. Each event can be offered to
 * QueuePointerEvent and to HandleAppEvent; both return false for what they leave alone, and their
 * event types do not overlap. Pointer positions go through the caller's PointerSpace, so its sizes
 * must be current when the event is handled. App events change the caller's AppEventState, and the
 * pause flag is worked out from the whole of it.
 */
#include "platform/sdl/SdlEvents.h"

#include <SDL.h>

#include <algorithm>

#include "platform/App.h"
#include "platform/io/Resources.h"

namespace Platform::Sdl {
namespace {

// Mouse positions name a pixel of the window; the pointer is at that pixel's centre.
Vec2 FromWindow(int x, int y, const PointerSpace& s) {
    // The max keeps a window of size 0 from dividing by zero. With a window of 400 x 300 units
    // over 800 x 600 pixels both factors are 2, so unit (10, 0) becomes (21, 599).
    const float kx = static_cast<float>(s.pixelWidth) / static_cast<float>(std::max(1, s.windowWidth));
    const float ky = static_cast<float>(s.pixelHeight) / static_cast<float>(std::max(1, s.windowHeight));
    return {(static_cast<float>(x) + 0.5f) * kx,
            static_cast<float>(s.pixelHeight) - (static_cast<float>(y) + 0.5f) * ky};
}

// Touch positions are fractions of the window from its top left, so window units play no part: y =
// 0.25 on 600 pixels gives 450 from the bottom.
Vec2 FromTouch(float x, float y, const PointerSpace& s) {
    return {x * static_cast<float>(s.pixelWidth), (1.0f - y) * static_cast<float>(s.pixelHeight)};
}

}  // namespace

int FingerPointerId(std::int64_t fingerId) {
    // Taken as unsigned so that a negative id cannot give a negative remainder. The result lies in
    // 1 to 0x3fffffff, which fits an int and leaves 0 to the mouse.
    return 1 + static_cast<int>(static_cast<std::uint64_t>(fingerId) % 0x3fffffffu);
}

bool QueuePointerEvent(const SDL_Event& e, App& app, const PointerSpace& space) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            const Vec2 p = FromWindow(e.button.x, e.button.y, space);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                app.QueuePointerDown(0, p);
            else
                app.QueuePointerUp(0, p);
            return true;
        }
        case SDL_MOUSEMOTION:
            // Hovering means nothing on a touch screen, and the mouse stands in for a finger.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return false;
            app.QueuePointerMove(0, FromWindow(e.motion.x, e.motion.y, space));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            const int id = FingerPointerId(e.tfinger.fingerId);
            const Vec2 p = FromTouch(e.tfinger.x, e.tfinger.y, space);
            if (e.type == SDL_FINGERDOWN)
                app.QueuePointerDown(id, p);
            else if (e.type == SDL_FINGERMOTION)
                app.QueuePointerMove(id, p);
            else
                app.QueuePointerUp(id, p);
            return true;
        }
        default:
            return false;
    }
}

// Cases that change the state break out to SetPaused at the end; the others return before it.
// Since the flags are kept apart, a window restored without focus stays paused until the focus
// comes back.
bool HandleAppEvent(const SDL_Event& e, App& app, AppEventState& state) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            state.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            state.background = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            state.background = false;
            break;
        case SDL_APP_LOWMEMORY:
            // Changes no state, so the pause flag needs no update.
            Resources::UnloadUnused();
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    state.quit = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    state.focused = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    state.focused = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    state.minimised = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    state.minimised = false;
                    break;
                default:
                    return false;
            }
            break;
        default:
            return false;
    }
    app.SetPaused(state.Paused());
    return true;
}

}  // namespace Platform::Sdl
