#include "platform/sdl/SdlMainLoop.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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
        if (options.afterFrame && !options.afterFrame(app)) return ran;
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

#ifdef __EMSCRIPTEN__
namespace {

struct BrowserLoop {
    App& app;
    SdlWindow& window;
    SdlRenderer& renderer;
    LoopOptions options;
    std::function<void(long)> ended;
    double last = Seconds();
    long ran = 0;
    bool shown = false;
};

// One animation frame: the browser paces these to the display and stops them in a hidden tab.
void BrowserFrame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    bool goOn = true;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!loop->window.HandleEvent(e, loop->app)) goOn = false;
    if (goOn && loop->window.State().Hidden()) {
        loop->last = Seconds();
        return;
    }
    if (goOn) {
        const double now = Seconds();
        const LoopOptions& o = loop->options;
        const float dt =
            o.fixedDt > 0 ? o.fixedDt : std::clamp(static_cast<float>(now - loop->last), 0.0f, o.maxDt);
        loop->last = now;
        const int most = o.fixedDt > 0 ? std::max(1, o.framesPerShow) : 1;
        bool drawn = true;
        for (int i = 0; goOn && i < most; ++i) {
            drawn = i + 1 == most;
            if (o.willShow) o.willShow(drawn);
            if (o.beforeFrame) o.beforeFrame(loop->app);
            loop->app.Step(dt);
            ++loop->ran;
            if (o.afterFrame && !o.afterFrame(loop->app)) goOn = false;
            if (o.frames >= 0 && loop->ran >= o.frames) goOn = false;
        }
        // The loop ended between shown frames: show where it ended.
        if (!drawn) loop->renderer.Render(loop->app.GetWorld());
        loop->renderer.Present();
        if (!loop->shown) {
            loop->shown = true;
            EM_ASM({
                if (Module["onFirstFrame"]) Module["onFirstFrame"]();
            });
        }
    }
    if (goOn) return;
    emscripten_cancel_main_loop();
    const long ran = loop->ran;
    auto ended = std::move(loop->ended);
    delete loop;
    if (ended) ended(ran);
}

}  // namespace

void RunInBrowser(App& app, SdlWindow& window, SdlRenderer& renderer, LoopOptions options,
                  std::function<void(long)> ended) {
    auto* loop = new BrowserLoop{app, window, renderer, std::move(options), std::move(ended)};
    // 0 frames per second: the browser's own animation frames. No simulated infinite loop: the caller
    // returns, and what it set up lives on until `ended`.
    emscripten_set_main_loop_arg(BrowserFrame, loop, 0, 0);
}
#endif

}  // namespace Platform::Sdl
