#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "RunModes.h"

#ifdef ICECREAM_HAVE_SDL
#include "BotDriver.h"
#include "MemoryReport.h"
#include "Screenshots.h"
#include "ShownFramesRenderer.h"
#include "SimulatedClock.h"
#include "platform/audio/Audio.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlMainLoop.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/SdlWindow.h"
#include "scenes/GameScenes.h"
#endif

int PlayInWindow(const CommandLine& cl, Platform::AppSettings settings, RecordReplay& drive) {
#ifdef ICECREAM_HAVE_SDL
    auto window = Platform::Sdl::SdlWindow::Open(
        {.width = settings.screenWidth, .height = settings.screenHeight, .dpi = settings.dpi});
    if (!window) {
        std::fprintf(stderr,
                     "icecream: cannot open a window (is there a display?); --headless runs without one\n");
        return 1;
    }
    if (auto driver = Platform::Sdl::UnaskedInvisibleDriver()) {
        std::fprintf(stderr,
                     "icecream: there is no display to open a window on (SDL fell back to its '%s' video "
                     "driver, which shows nothing); run with --headless to play without a window\n",
                     driver->c_str());
        return 1;
    }
    if (drive.player &&
        (window->PixelWidth() != settings.screenWidth || window->PixelHeight() != settings.screenHeight)) {
        std::fprintf(stderr,
                     "icecream: --replay: the recording is %dx%d but the window opened at %dx%d (the "
                     "display is smaller); --headless replays at any size\n",
                     settings.screenWidth, settings.screenHeight, window->PixelWidth(),
                     window->PixelHeight());
        return 2;
    }
    settings.screenWidth = window->PixelWidth();
    settings.screenHeight = window->PixelHeight();
    settings.dpi = window->Dpi();
    settings.platform = Platform::Sdl::DetectPlatform();
    Platform::App app(settings);
    Scenes::RegisterScenes(app.Scenes());
    auto renderer = window->CreateRenderer();
    if (!renderer) {
        std::fprintf(stderr, "icecream: cannot draw into the window\n");
        return 1;
    }
    Platform::Sdl::SdlRenderer& sdl = *renderer;
    auto shown = std::make_unique<ShownFramesRenderer>(std::move(renderer));
    ShownFramesRenderer& drawing = *shown;
    app.SetRenderer(std::move(shown));
    // Real sound before the first scene loads its clips; without a sound card the silent device stays.
    auto sound = Platform::Sdl::SdlAudioDevice::Open();
    MemoryReport memory(cl.memoryReport);
    memory.Watch(&sdl, sound.get());
    Platform::Audio::SetDevice(std::move(sound));
    Platform::UrlOpener::Set(Platform::Sdl::MakeUrlOpener());
    // Unpaced frames and a replay's recorded steps are the time: the wall clock would disagree.
    std::optional<SimulatedClock> clock;
    if (cl.dt > 0 || cl.unpaced || !cl.replay.empty()) clock.emplace(app);
    if (!drive.Attach(cl, app)) return 1;
    BotDriver bot;
    bot.Attach(cl, app);
    BootScene(cl, app);
    int rc = 0;
    if (bot.player) {
        // One frame at a time, so that the bot's pictures are read back between frames and the run
        // ends when the bot does. Its gestures are timed in frames of a steady length.
        const float dt = FrameTime(cl, settings);
        long ran = 0;
        while ((cl.frames < 0 || ran < cl.frames) && !bot.Over()) {
            if (Platform::Sdl::RunWindowed(app, *window, sdl,
                                           {.frames = 1,
                                            .fixedDt = dt,
                                            .targetFrameRate = settings.targetFrameRate,
                                            .paced = !cl.unpaced,
                                            .beforeFrame = [&](Platform::App& a) {
                                                drive.BeforeFrame(a);
                                                bot.BeforeFrame();
                                            }}) == 0)
                break;
            ++ran;
            if (memory.On()) memory.Sample(ran);
            // The frame on screen has been presented; draw it once more to read it back.
            if (bot.player->ShotDue()) sdl.Render(app.GetWorld());
            bot.AfterFrame(sdl);
        }
        rc = bot.Finish(ran);
    } else {
        long ran = 0;
        Platform::Sdl::RunWindowed(
            app, *window, sdl,
            {.frames = cl.frames,
             .fixedDt =
                 cl.dt > 0 || !cl.unpaced ? cl.dt : 1.0f / static_cast<float>(settings.targetFrameRate),
             .targetFrameRate = settings.targetFrameRate,
             .paced = !cl.unpaced,
             .beforeFrame = [&drive](Platform::App& a) { drive.BeforeFrame(a); },
             .stepOf = [&drive](Platform::App& a, float dt) { return drive.StepOf(a, dt); },
             .afterFrame =
                 [&memory, &ran](Platform::App&) {
                     if (memory.On()) memory.Sample(++ran);
                     return true;
                 },
             // Unpaced, the screen shows a frame in every eight, as a browser's would for a bot.
             .framesPerShow = cl.unpaced ? 8 : 1,
             .willShow = [&drawing](bool show) { drawing.draw = show; }});
    }
    if (!drive.Finish()) rc = 1;
    if (!cl.screenshot.empty()) {
        // The frame on screen has been presented; draw it once more to read it back.
        sdl.Render(app.GetWorld());
        if (!SaveScreenshot(cl, sdl)) rc = 1;
    }
    memory.Print();
    Platform::Audio::SetDevice(nullptr);
    return rc;
#else
    std::fprintf(stderr,
                 "icecream: built without the SDL backend, so there is no window; running headless\n");
    CommandLine headless = cl;
    if (headless.frames < 0 && !cl.autoplay) headless.frames = 600;
    return PlayHeadless(headless, settings, drive);
#endif
}
