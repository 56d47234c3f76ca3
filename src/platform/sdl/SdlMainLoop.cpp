#include "platform/sdl/SdlMainLoop.h"

#include <SDL.h>

#include <algorithm>

#include "platform/App.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace Platform::Sdl {
namespace {

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

long RunWindowed(App& app, SdlWindow& window, SdlRenderer& renderer, const LoopOptions& options) {
    const double period = 1.0 / std::max(1, options.targetFrameRate);
    double last = Seconds();
    double next = last;
    long ran = 0;
    SDL_Event e;
    while (options.frames < 0 || ran < options.frames) {
        while (SDL_PollEvent(&e))
            if (!window.HandleEvent(e, app)) return ran;
        if (window.State().Hidden()) {
            SDL_WaitEventTimeout(nullptr, 100);
            last = next = Seconds();
            continue;
        }
        const double now = Seconds();
        const float dt = options.fixedDt > 0
                             ? options.fixedDt
                             : std::clamp(static_cast<float>(now - last), 0.0f, options.maxDt);
        last = now;
        if (options.beforeFrame) options.beforeFrame(app);
        app.Step(dt);
        renderer.Present();
        ++ran;
        // Keep to a fixed schedule so that the coarse sleeps average out to the target rate; after a
        // long stall start afresh rather than rushing frames to catch up.
        next += period;
        const double after = Seconds();
        if (next > after)
            SDL_Delay(static_cast<Uint32>((next - after) * 1000.0));
        else if (after - next > period)
            next = after;
    }
    return ran;
}

}  // namespace Platform::Sdl
