#include "platform/sdl/SdlMainLoop.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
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
        float dt = options.fixedDt > 0 ? options.fixedDt
                                       : std::clamp(static_cast<float>(now - last), 0.0f, options.maxDt);
        last = now;
        const bool last = options.frames >= 0 && ran + 1 == options.frames;
        const bool show = options.paced || last || (ran + 1) % std::max(1, options.framesPerShow) == 0;
        if (options.willShow) options.willShow(show);
        if (options.beforeFrame) options.beforeFrame(app);
        if (options.stepOf) dt = options.stepOf(app, dt);
        app.Step(dt);
        if (show) renderer.Present();
        ++ran;
        if (options.afterFrame && !options.afterFrame(app)) {
            // The loop ended between shown frames: show where it ended.
            if (!show) {
                if (options.willShow) options.willShow(true);
                renderer.Render(app.GetWorld());
                renderer.Present();
            }
            return ran;
        }
        if (!options.paced) continue;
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

// The page runs one loop at a time; the hide and unload callbacks find it here.
BrowserLoop* g_loop = nullptr;

// Hands the app what SDL has queued (pointers, resizes, hiding, quitting); false once it should end.
bool HandleEvents(BrowserLoop& loop) {
    bool goOn = true;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!loop.window.HandleEvent(e, loop.app)) goOn = false;
    return goOn;
}

void EndLoop(BrowserLoop* loop) {
    emscripten_cancel_main_loop();
    g_loop = nullptr;
    const long ran = loop->ran;
    auto ended = std::move(loop->ended);
    delete loop;
    if (ended) ended(ran);
}

// A hidden tab gets no animation frames, so what SDL has heard (hidden, about to unload) would wait for
// the tab to come back, or for ever. It is handed over at once instead: the app pauses and saves as it
// does when going to the background, or ends.
void HandleEventsNow() {
    if (g_loop && !HandleEvents(*g_loop)) EndLoop(g_loop);
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent*, void*) {
    HandleEventsNow();
    return EM_FALSE;
}

const char* OnBeforeUnload(int, const void*, void*) {
    HandleEventsNow();
    return nullptr;  // no question to the visitor
}

// One animation frame: the browser paces these to the display and stops them in a hidden tab.
void BrowserFrame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    bool goOn = HandleEvents(*loop);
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
    if (!goOn) EndLoop(loop);
}

}  // namespace

void RunInBrowser(App& app, SdlWindow& window, SdlRenderer& renderer, LoopOptions options,
                  std::function<void(long)> ended) {
    g_loop = new BrowserLoop{app, window, renderer, std::move(options), std::move(ended)};
    // After SDL's own: by the time these run, SDL has queued what it makes of the change.
    static const bool listening = [] {
        emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
        emscripten_set_beforeunload_callback(nullptr, OnBeforeUnload);
        return true;
    }();
    (void)listening;
    // 0 frames per second: the browser's own animation frames. No simulated infinite loop: the caller
    // returns, and what it set up lives on until `ended`.
    emscripten_set_main_loop_arg(BrowserFrame, g_loop, 0, 0);
}
#endif

}  // namespace Platform::Sdl
