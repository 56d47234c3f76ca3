#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "BotDriver.h"
#include "MemoryReport.h"
#include "RunModes.h"
#include "Screenshots.h"
#include "SimulatedClock.h"
#include "bot/MonkeyTour.h"
#include "bot/VerdictTrace.h"
#include "scenes/GameScenes.h"

#ifdef ICECREAM_HAVE_SDL
#include "platform/sdl/SdlOffscreen.h"
#include "platform/sdl/SdlRenderer.h"
#endif

// Frames are drawn offscreen by the software renderer when the SDL backend is built, so --screenshot
// shows what a player would see. Without --dt, time advances by the nominal frame time: there is no
// display to keep pace with.
int PlayHeadless(const CommandLine& cl, const Platform::AppSettings& settings, RecordReplay& drive) {
#ifdef ICECREAM_HAVE_SDL
    auto offscreen = Platform::Sdl::SdlOffscreen::Create(settings.screenWidth, settings.screenHeight);
#endif
    Platform::App app(settings);
    SimulatedClock clock(app);
    Scenes::RegisterScenes(app.Scenes());
#ifdef ICECREAM_HAVE_SDL
    if (offscreen) app.SetRenderer(offscreen->CreateRenderer());
#endif
    if (!drive.Attach(cl, app)) return 1;
    BotDriver bot;
    bot.Attach(cl, app);
    std::optional<Bot::MonkeyTour> monkey;
    if (cl.monkey > 0)
        monkey.emplace(app, cl.monkey, cl.seed ? *cl.seed : std::random_device{}(),
                       bot.player ? &*bot.player : nullptr);
    std::unique_ptr<Bot::VerdictTrace> verdicts;
    if (!cl.verdicts.empty()) {
        std::string why;
        if (!(verdicts = Bot::VerdictTrace::Open(cl.verdicts, why))) {
            std::fprintf(stderr, "icecream: --verdicts: %s\n", why.c_str());
            return 1;
        }
    }
    MemoryReport memory(cl.memoryReport);
#ifdef ICECREAM_HAVE_SDL
    memory.Watch(dynamic_cast<const Platform::Sdl::SdlRenderer*>(&app.Renderer()), nullptr);
#endif
    BootScene(cl, app);
    const float dt = FrameTime(cl, settings);
    // A replay without a frame count runs until its last event has been delivered, the bot until it
    // has played what it knows (its stages' time limits see that it ends).
    long frames = cl.frames >= 0 ? cl.frames : 1;
    if (cl.frames < 0 && drive.player) frames = std::max(frames, drive.player->LastFrame() + 1);
    const bool untilDone = cl.frames < 0 && (bot.player || monkey);
    long ran = 0;
    for (; untilDone || ran < frames; ++ran) {
        if (monkey ? monkey->Over() : bot.Over()) break;
        drive.BeforeFrame(app);
        // The monkey decides when the bot plays.
        if (monkey)
            monkey->BeforeFrame();
        else
            bot.BeforeFrame();
        app.Step(drive.StepOf(app, dt));
        if (memory.On()) memory.Sample(ran + 1);
        if (verdicts) verdicts->AfterFrame(app);
        bot.AfterFrame(app.Renderer());
    }
    bool lifted = true;
    bool toured = true;
    if (monkey) {
        monkey->LiftAll();
        app.Step(dt);
        lifted = app.Events().ActivePointers() == 0;
        std::printf("icecream: --monkey: %s\n", monkey->Summary().c_str());
        if (!lifted) std::fprintf(stderr, "icecream: --monkey: a finger is still down after the last lift\n");
        // A tour that ended by itself without coming to every scene has not tested them: that is no
        // pass. (A frame count may cut it short on purpose.)
        if (monkey->Over() && !monkey->MissedScenes().empty()) {
            toured = false;
            std::fprintf(stderr, "icecream: --monkey: %zu of the game's scenes got no event%s\n",
                         monkey->MissedScenes().size(),
                         app.IsUpright()
                             ? " (the screen stands upright, and the game waits to be turned sideways)"
                             : "");
        }
    }
    const bool shot = SaveScreenshot(cl, app.Renderer());
    const int played = bot.Finish(ran);
    memory.Print();
    return drive.Finish() && shot && played == 0 && lifted && toured ? 0 : 1;
}
