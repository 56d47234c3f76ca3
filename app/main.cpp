#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CommandLine.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "scenes/GameScenes.h"

#ifdef ICECREAM_HAVE_SDL
#include "platform/Audio.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlMainLoop.h"
#include "platform/sdl/SdlOffscreen.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/SdlWindow.h"
#endif

namespace fs = std::filesystem;

namespace {

fs::path ExecutableDir(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0, ec);
    return self.parent_path();
}

fs::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "icecream";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/icecream";
    return fs::current_path() / "icecream-data";
}

fs::path FindAssets(const CommandLine& cl, const fs::path& exeDir) {
    if (!cl.assetDir.empty()) return cl.assetDir;
    std::error_code ec;
    for (const fs::path& p : {exeDir / "assets", exeDir.parent_path() / "assets"})
        if (fs::is_directory(p, ec)) return p;
#ifdef ICECREAM_SOURCE_ASSETS
    return ICECREAM_SOURCE_ASSETS;
#else
    return exeDir / "assets";
#endif
}

float FrameTime(const CommandLine& cl, const Platform::AppSettings& settings) {
    return cl.dt > 0 ? cl.dt : 1.0f / static_cast<float>(settings.targetFrameRate);
}

bool SaveScreenshot(const CommandLine& cl, [[maybe_unused]] Platform::IRenderer* renderer) {
    if (cl.screenshot.empty()) return true;
#ifdef ICECREAM_HAVE_SDL
    if (auto* sdl = dynamic_cast<Platform::Sdl::SdlRenderer*>(renderer)) {
        if (sdl->SaveScreenshot(cl.screenshot)) return true;
        std::fprintf(stderr, "icecream: cannot write the screenshot %s\n", cl.screenshot.c_str());
        return false;
    }
#endif
    std::fprintf(stderr, "icecream: this build draws nothing, so there is no screenshot to save\n");
    return false;
}

// No window, no audio device: tests, benchmarks and the play-through bot. Frames are drawn offscreen
// by the software renderer when the SDL backend is built, so --screenshot shows what a player would see.
// Without --dt, time advances by the nominal frame time: there is no display to keep pace with.
int PlayHeadless(const CommandLine& cl, const Platform::AppSettings& settings) {
#ifdef ICECREAM_HAVE_SDL
    auto offscreen = Platform::Sdl::SdlOffscreen::Create(settings.screenWidth, settings.screenHeight);
#endif
    Platform::App app(settings);
    Scenes::RegisterScenes(app.Scenes());
#ifdef ICECREAM_HAVE_SDL
    if (offscreen) app.SetRenderer(offscreen->CreateRenderer());
#endif
    app.Boot();
    const float dt = FrameTime(cl, settings);
    const long frames = cl.frames >= 0 ? cl.frames : 1;
    for (long i = 0; i < frames; ++i) app.Step(dt);
    return SaveScreenshot(cl, &app.Renderer()) ? 0 : 1;
}

int PlayInWindow(const CommandLine& cl, Platform::AppSettings settings) {
#ifdef ICECREAM_HAVE_SDL
    auto window = Platform::Sdl::SdlWindow::Open(
        {.width = settings.screenWidth, .height = settings.screenHeight, .dpi = settings.dpi});
    if (!window) {
        std::fprintf(stderr,
                     "icecream: cannot open a window (is there a display?); --headless runs without one\n");
        return 1;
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
    app.SetRenderer(std::move(renderer));
    // Real sound before the first scene loads its clips; without a sound card the silent device stays.
    Platform::Audio::SetDevice(Platform::Sdl::SdlAudioDevice::Open());
    Platform::UrlOpener::Set(Platform::Sdl::MakeUrlOpener());
    app.Boot();
    Platform::Sdl::RunWindowed(
        app, *window, sdl,
        {.frames = cl.frames, .fixedDt = cl.dt, .targetFrameRate = settings.targetFrameRate});
    int rc = 0;
    if (!cl.screenshot.empty()) {
        // The frame on screen has been presented; draw it once more to read it back.
        sdl.Render(app.GetWorld());
        rc = SaveScreenshot(cl, &sdl) ? 0 : 1;
    }
    Platform::Audio::SetDevice(nullptr);
    return rc;
#else
    std::fprintf(stderr,
                 "icecream: built without the SDL backend, so there is no window; running headless\n");
    CommandLine headless = cl;
    if (headless.frames < 0) headless.frames = 600;
    return PlayHeadless(headless, settings);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = ParseCommandLine(args, error);
    if (!parsed) {
        std::fprintf(stderr, "icecream: %s\n\n%s", error.c_str(), Usage());
        return 2;
    }
    const CommandLine& cl = *parsed;
    if (cl.help) {
        std::fputs(Usage(), stdout);
        return 0;
    }

    Platform::AppSettings settings;
    settings.screenWidth = cl.width;
    settings.screenHeight = cl.height;
    settings.dpi = cl.dpi;
    if (cl.device == "phone" && !cl.sizeGiven) {
        settings.screenWidth = 2340, settings.screenHeight = 1080;
        if (cl.dpi == 0) settings.dpi = 420;
    } else if (cl.device == "tablet" && !cl.sizeGiven) {
        settings.screenWidth = 2048, settings.screenHeight = 1536;
        if (cl.dpi == 0) settings.dpi = 264;
    }
    settings.dataDir = cl.dataDir.empty() ? DefaultDataDir() : fs::path(cl.dataDir);
    std::error_code ec;
    fs::create_directories(settings.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "icecream: cannot use the data folder %s: %s\n",
                     settings.dataDir.string().c_str(), ec.message().c_str());
        return 1;
    }
    settings.assetDir = FindAssets(cl, ExecutableDir(argv[0]));

    return cl.headless ? PlayHeadless(cl, settings) : PlayInWindow(cl, settings);
}
