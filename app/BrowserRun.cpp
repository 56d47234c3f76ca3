// The browser's run: the page calls back for every frame, and the page's address is its command line.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "BotDriver.h"
#include "RunModes.h"
#include "ShownFramesRenderer.h"
#include "SimulatedClock.h"
#include "platform/audio/Audio.h"
#include "platform/browser/OfflineWeb.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlMainLoop.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/SdlWindow.h"
#include "scenes/GameScenes.h"

namespace {

// The page's address as a JSON list of [key, value] pairs, decoded by the browser.
EM_JS(int, PageQueryLength, (),
      { return lengthBytesUTF8(JSON.stringify(Array.from(new URLSearchParams(location.search)))) + 1; });
EM_JS(void, PageQueryCopy, (char* out, int size),
      { stringToUTF8(JSON.stringify(Array.from(new URLSearchParams(location.search))), out, size); });
EM_JS(int, PageWidth, (), { return Math.max(1, Math.round(innerWidth)); });
EM_JS(int, PageHeight, (), { return Math.max(1, Math.round(innerHeight)); });
EM_JS(double, PageDevicePixelRatio, (), { return devicePixelRatio || 1; });
// The page's title, the game's name in the browser's language: the window keeps it.
EM_JS(int, PageTitleLength, (), { return lengthBytesUTF8(document.title) + 1; });
EM_JS(void, PageTitleCopy, (char* out, int size), { stringToUTF8(document.title, out, size); });
// The page downloads the game scene's pictures after the menu's; it says whether a scene's are here
// (and shows its own progress while one waits for them).
EM_JS(int, PageHasPicturesFor, (const char* scene), {
    return Module["scenePicturesReady"] ? (Module["scenePicturesReady"](UTF8ToString(scene)) ? 1 : 0) : 1;
});
EM_JS(void, TellPageGameEnded, (int code), {
    if (Module["onGameEnd"]) Module["onGameEnd"](code);
});

// Everything a game in the page needs; it outlives main, until the page's loop ends.
struct BrowserGame {
    std::unique_ptr<Platform::Sdl::SdlWindow> window;
    std::unique_ptr<Platform::Sdl::SdlRenderer> renderer;
    std::unique_ptr<Platform::App> app;
    ShownFramesRenderer* drawing = nullptr;
    std::optional<SimulatedClock> clock;
    BotDriver bot;
};

}  // namespace

// Only the options a link may safely ask for: nothing that names a file or a folder. `?autoplay=1&games=2
// &seed=1` is `--autoplay --games 2 --seed 1`; `&pictures=1` keeps the bot's pictures in the page's
// memory, in "/pictures", where the browser test reads them.
std::vector<std::string> PageArguments() {
    std::string query(static_cast<std::size_t>(PageQueryLength()), '\0');
    PageQueryCopy(query.data(), static_cast<int>(query.size()));
    query.resize(std::strlen(query.c_str()));
    const auto pairs = nlohmann::json::parse(query, nullptr, false);
    std::vector<std::string> args;
    if (!pairs.is_array()) return args;
    for (const auto& pair : pairs) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) continue;
        const auto key = pair[0].get<std::string>();
        const auto value = pair[1].get<std::string>();
        if (key == "autoplay") {
            if (value != "0" && value != "false") args.push_back("--autoplay");
        } else if (key == "pictures") {
            if (value != "0" && value != "false") {
                args.push_back("--screenshot-dir");
                args.push_back("/pictures");
            }
        } else if (key == "games" || key == "seed" || key == "mode" || key == "scene") {
            args.push_back("--" + key);
            args.push_back(value);
        } else {
            std::fprintf(stderr, "icecream: the page's address asks for '%s', which the game ignores\n",
                         key.c_str());
        }
    }
    return args;
}

// The game ends only when the bot has played (or when the page goes away).
int PlayInBrowser(const CommandLine& cl, Platform::AppSettings settings) {
    auto game = std::make_unique<BrowserGame>();
    const double ratio = PageDevicePixelRatio();
    std::string title(static_cast<std::size_t>(PageTitleLength()), '\0');
    PageTitleCopy(title.data(), static_cast<int>(title.size()));
    title.resize(std::strlen(title.c_str()));
    game->window = Platform::Sdl::SdlWindow::Open({.title = title,
                                                   .width = PageWidth(),
                                                   .height = PageHeight(),
                                                   .dpi = static_cast<float>(96.0 * ratio)});
    if (!game->window) {
        std::fprintf(stderr, "icecream: this browser cannot show the game (no WebGL canvas?)\n");
        return 1;
    }
    settings.screenWidth = game->window->PixelWidth();
    settings.screenHeight = game->window->PixelHeight();
    settings.dpi = game->window->Dpi();
    settings.platform = Platform::Sdl::DetectPlatform();
    game->app = std::make_unique<Platform::App>(settings);
    Platform::App& app = *game->app;
    app.SetWeb(std::make_unique<Platform::OfflineWeb>());
    Scenes::RegisterScenes(app.Scenes());
    app.Scenes().SetLoadGate([](const std::string& scene) { return PageHasPicturesFor(scene.c_str()) != 0; });
    game->renderer = game->window->CreateRenderer();
    if (!game->renderer) {
        std::fprintf(stderr, "icecream: cannot draw into the page\n");
        return 1;
    }
    auto drawing = std::make_unique<ShownFramesRenderer>(*game->renderer);
    game->drawing = drawing.get();
    app.SetRenderer(std::move(drawing));
    // Browsers start sound only after a tap; the audio context resumes itself then.
    Platform::Audio::SetDevice(Platform::Sdl::SdlAudioDevice::Open());
    Platform::UrlOpener::Set(Platform::Sdl::MakeUrlOpener());
    game->bot.Attach(cl, app);
    if (!cl.screenshotDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(cl.screenshotDir, ec);
    }
    // The bot's gestures are timed in frames: simulated time keeps a slow page from turning its taps
    // into holds.
    if (cl.dt > 0 || game->bot.player) game->clock.emplace(app);
    BootScene(cl, app);
    const float dt = cl.dt > 0 ? cl.dt : game->bot.player ? FrameTime(cl, settings) : 0.0f;
    BrowserGame* g = game.release();
    Platform::Sdl::RunInBrowser(app, *g->window, *g->renderer,
                                {.frames = cl.frames,
                                 .fixedDt = dt,
                                 .targetFrameRate = settings.targetFrameRate,
                                 .beforeFrame = [g](Platform::App&) { g->bot.BeforeFrame(); },
                                 .afterFrame =
                                     [g](Platform::App& a) {
                                         // A picture of a frame that was not drawn: drawn for it.
                                         if (g->bot.player && g->bot.player->ShotDue() && !g->drawing->draw)
                                             g->renderer->Render(a.GetWorld());
                                         g->bot.AfterFrame(*g->renderer);
                                         return !g->bot.Over();
                                     },
                                 // The bot plays faster than the display; a player's game keeps to it.
                                 .framesPerShow = g->bot.player ? 8 : 1,
                                 .willShow = [g](bool shown) { g->drawing->draw = shown; }},
                                [g](long ran) {
                                    const int rc = g->bot.Finish(ran);
                                    std::fflush(stdout);
                                    Platform::Audio::SetDevice(nullptr);
                                    // The game ends, but its last picture stays on the page: the window
                                    // outlives it.
                                    g->bot.player.reset();
                                    g->clock.reset();
                                    g->app.reset();
                                    TellPageGameEnded(rc);
                                });
    return 0;
}
#endif
