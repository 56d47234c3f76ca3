#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "CommandLine.h"
#include "bot/MonkeyTour.h"
#include "bot/Player.h"
#include "bot/Stages.h"
#include "bot/VerdictTrace.h"
#include "core/MathExtensions.h"
#include "platform/App.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/input/InputRecording.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "scenes/GameScenes.h"

#ifdef ICECREAM_HAVE_SDL
#include "platform/audio/Audio.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlMainLoop.h"
#include "platform/sdl/SdlOffscreen.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/SdlWindow.h"
#endif

#ifdef __linux__
#include <fcntl.h>
#include <unistd.h>
#endif

#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "platform/browser/OfflineWeb.h"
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

// A data folder of one run's own, removed with everything in it when the run ends.
struct ScratchDataDir {
    fs::path path;

    /// A fresh folder under the system's temporary one; none, with why, when it cannot be made.
    static std::optional<fs::path> MakeFolder(std::string& why) {
        std::error_code ec;
        const fs::path base = fs::temp_directory_path(ec);
        if (ec) {
            why = ec.message();
            return std::nullopt;
        }
        std::string pattern = (base / "icecream-run-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            why = std::strerror(errno);
            return std::nullopt;
        }
        return fs::path(pattern);
    }
    explicit ScratchDataDir(fs::path p) : path(std::move(p)) {}
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;
    ~ScratchDataDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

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

// What drives a run from outside: a recording being played back and one being written. The replay
// goes through the same queue as the backend's pointers, so the game cannot tell it from a finger.
struct Drive {
    std::optional<Platform::InputPlayer> player;
    std::unique_ptr<Platform::InputRecorder> recorder;
    Platform::ScopedSubscription recording;
    Platform::ScopedSubscription recordingSteps;

    // Starts writing the recording (if one was asked for) at the app's screen; false when it can't.
    bool Attach(const CommandLine& cl, Platform::App& app) {
        if (cl.record.empty()) return true;
        const auto& s = app.Settings();
        std::string error;
        recorder = Platform::InputRecorder::Open(cl.record, s.screenWidth, s.screenHeight, s.dpi, error);
        if (!recorder) {
            std::fprintf(stderr, "icecream: --record: %s\n", error.c_str());
            return false;
        }
        recording = app.OnPointerDelivered +=
            [this](const Platform::RecordedPointer& e) { recorder->Write(e); };
        // The frames' own time steps, so a game played on the real clock replays at the same moments.
        recordingSteps = app.OnStepStarted +=
            [this](long frame, float dt) { recorder->WriteStep(frame, dt); };
        return true;
    }

    /// The time step of the frame about to run: the recording's, where it has them.
    float StepOf(const Platform::App& app, float dt) {
        return player ? player->StepAt(app.FrameCount(), dt) : dt;
    }

    void BeforeFrame(Platform::App& app) {
        if (!player) return;
        player->PlayDue(app.FrameCount(), [&](const Platform::RecordedPointer& e) {
            switch (e.action) {
                case Platform::PointerAction::Down:
                    app.QueuePointerDown(e.pointerId, e.position);
                    break;
                case Platform::PointerAction::Move:
                    app.QueuePointerMove(e.pointerId, e.position);
                    break;
                case Platform::PointerAction::Up:
                    app.QueuePointerUp(e.pointerId, e.position);
                    break;
            }
        });
    }

    // False, with the reason printed, when the recording could not be written in full.
    bool Finish() {
        recording.Reset();
        recordingSteps.Reset();
        if (!recorder || !recorder->Failed()) return true;
        std::fprintf(stderr, "icecream: --record: the recording could not be written in full\n");
        return false;
    }
};

// The play-through bot: it plays through the same input queue, and the app keeps the pictures it asks
// for once the frame has been drawn.
struct Autoplay {
    std::optional<Bot::Player> player;
    fs::path dir;
    bool saidNoPictures = false;
    bool pictureFailed = false;

    void Attach(const CommandLine& cl, Platform::App& app) {
        if (!cl.autoplay) return;
        dir = cl.screenshotDir;
        player.emplace(app, Bot::PlayThroughFrom(cl.scene, cl.games));
    }

    void BeforeFrame() {
        if (player) player->BeforeFrame();
    }

    void AfterFrame([[maybe_unused]] Platform::IRenderer& renderer) {
        if (!player) return;
        const auto shot = player->TakeShot();
        if (!shot || dir.empty()) return;
#ifdef ICECREAM_HAVE_SDL
        if (auto* sdl = dynamic_cast<Platform::Sdl::SdlRenderer*>(&renderer)) {
            if (!sdl->SaveScreenshot(dir / *shot)) {
                std::fprintf(stderr, "icecream: --screenshot-dir: cannot write %s\n",
                             (dir / *shot).string().c_str());
                pictureFailed = true;
            }
            return;
        }
#endif
        if (!saidNoPictures)
            std::fprintf(stderr,
                         "icecream: --screenshot-dir: this build draws nothing, so the bot keeps no "
                         "pictures\n");
        saidNoPictures = true;
    }

    bool Over() const {
        return player && (player->Finished() || player->Failed());
    }

    /// The run's exit code as far as the bot goes, with what happened printed.
    int Finish(long frames) const {
        if (!player) return 0;
        if (player->Failed()) {
            std::fprintf(stderr, "icecream: --autoplay: %s\n", player->Failure().c_str());
            return 1;
        }
        if (!player->Finished()) {
            std::printf("icecream: --autoplay: stopped after %ld frames, during stage '%s'\n", frames,
                        player->CurrentStage().c_str());
            return 0;
        }
        if (dir.empty())
            std::printf("icecream: --autoplay: played to the end in %ld frames\n", frames);
        else
            std::printf("icecream: --autoplay: played to the end in %ld frames (%d pictures in %s)\n", frames,
                        player->ShotCount(), dir.string().c_str());
        return pictureFailed ? 1 : 0;
    }
};

// --memory-report: the resident memory is read after every frame, and at the frame where it peaked,
// what the pictures, the text blocks and the decoded sounds held then is kept; at exit one line says
// it. A frame costs one read of /proc/self/statm into a buffer of its own and no allocation; the
// pieces are added up only when the peak rises. Only Linux has that file; elsewhere it says nothing.
class MemoryReport {
  public:
    explicit MemoryReport(bool on) {
#ifdef __linux__
        if (!on) return;
        _statm = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
        _page = static_cast<std::size_t>(std::max(1L, ::sysconf(_SC_PAGESIZE)));
#else
        (void)on;
#endif
    }
    MemoryReport(const MemoryReport&) = delete;
    MemoryReport& operator=(const MemoryReport&) = delete;
    ~MemoryReport() {
#ifdef __linux__
        if (_statm >= 0) ::close(_statm);
#endif
    }

    bool On() const {
        return _statm >= 0;
    }

#ifdef ICECREAM_HAVE_SDL
    void Watch(const Platform::Sdl::SdlRenderer* renderer, const Platform::Sdl::SdlAudioDevice* sound) {
        _renderer = renderer;
        _sound = sound;
    }
#endif

    void Sample(long frame) {
        const Resident now = Read();
        if (now.bytes <= _peak.resident) return;
        _peak = {.resident = now.bytes, .mapped = now.mapped, .frame = frame};
#ifdef ICECREAM_HAVE_SDL
        if (_renderer) {
            _peak.pictures = _renderer->TextureBytes();
            _peak.text = _renderer->TextBytes();
            _peak.fonts = _renderer->OpenFontCount();
        }
        if (_sound) _peak.sounds = _sound->DecodedBytes();
#endif
    }

    void Print() const {
        if (!On() || _peak.resident == 0) return;
        const auto mb = [](std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); };
        // Negative only if something counted is not resident (a texture kept by a graphics card).
        const double rest = mb(_peak.resident) - mb(_peak.pictures) - mb(_peak.text) - mb(_peak.sounds);
        std::printf(
            "memory: peak resident %.1f MB at frame %ld (the kernel's high-water mark %.1f MB): textures "
            "%.1f MB (pictures drawn, decoded, and mask scratch pictures), fonts %.1f MB (text blocks "
            "drawn; %zu font%s open, read from %s as needed), sounds %.1f MB (%s), the rest %.1f MB "
            "(%.1f MB of it mapped from files or shared: the program's and its libraries' code, shared "
            "buffers)\n",
            mb(_peak.resident), _peak.frame, mb(HighWater()), mb(_peak.pictures), mb(_peak.text), _peak.fonts,
            _peak.fonts == 1 ? "" : "s", _peak.fonts == 1 ? "its file" : "their files", mb(_peak.sounds),
            HasSound() ? "decoded clips, music included" : "no audio device, nothing decoded", rest,
            mb(_peak.mapped));
        PrintLibraries();
        std::fflush(stdout);
    }

  private:
    struct Resident {
        std::size_t bytes = 0;
        std::size_t mapped = 0;  // of those, pages backed by a file or shared
    };
    struct Peak {
        std::size_t resident = 0;
        std::size_t mapped = 0;
        long frame = 0;
        std::size_t pictures = 0;
        std::size_t text = 0;
        std::size_t fonts = 0;
        std::size_t sounds = 0;
    };

    bool HasSound() const {
#ifdef ICECREAM_HAVE_SDL
        return _sound != nullptr;
#else
        return false;
#endif
    }

    // Resident now: the second and third numbers of /proc/self/statm, in pages.
    Resident Read() const {
#ifdef __linux__
        char buffer[128];
        const ssize_t n = ::pread(_statm, buffer, sizeof buffer, 0);
        if (n <= 0) return {};
        const char* p = buffer;
        const char* end = buffer + n;
        std::size_t fields[3] = {};
        for (std::size_t& field : fields) {
            while (p < end && *p == ' ') ++p;
            const auto [next, ec] = std::from_chars(p, end, field);
            if (ec != std::errc()) return {};
            p = next;
        }
        return {.bytes = fields[1] * _page, .mapped = fields[2] * _page};
#else
        return {};
#endif
    }

    // The shared libraries mapped by the end of the run (none is ever unloaded, so this is every
    // library the run needed), by file name: what the dynamic loader cost the launch and the memory.
    static void PrintLibraries() {
#ifdef __linux__
        std::ifstream maps("/proc/self/maps");
        std::set<std::string> names;
        std::string line;
        while (std::getline(maps, line)) {
            const auto slash = line.rfind('/');
            if (slash == std::string::npos || line.find(".so", slash) == std::string::npos) continue;
            names.insert(line.substr(slash + 1));
        }
        std::printf("memory: %zu shared libraries mapped:", names.size());
        for (const auto& name : names) std::printf(" %s", name.c_str());
        std::printf("\n");
#endif
    }

    // The most the process ever had resident, from the kernel (what GNU time reports), in bytes; it
    // also sees what rose and fell within a frame.
    static std::size_t HighWater() {
        std::size_t kb = 0;
#ifdef __linux__
        if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, f))
                if (std::strncmp(line, "VmHWM:", 6) == 0) {
                    const char* p = line + 6;
                    while (*p == ' ' || *p == '\t') ++p;
                    std::from_chars(p, line + std::strlen(line), kb);
                    break;
                }
            std::fclose(f);
        }
#endif
        return kb * 1024;
    }

    int _statm = -1;
#ifdef __linux__
    std::size_t _page = 4096;
#endif
    Peak _peak;
#ifdef ICECREAM_HAVE_SDL
    const Platform::Sdl::SdlRenderer* _renderer = nullptr;
    const Platform::Sdl::SdlAudioDevice* _sound = nullptr;
#endif
};

// Simulated time, not the wall clock, for what measures time between touches: a run with a fixed
// frame time then repeats frame for frame however fast the machine runs it.
struct SimulatedClock {
    explicit SimulatedClock(const Platform::App& app) {
        Platform::Clock::SetOverride([&app] { return app.Time() * 1000.0; });
    }
    SimulatedClock(const SimulatedClock&) = delete;
    SimulatedClock& operator=(const SimulatedClock&) = delete;
    ~SimulatedClock() { Platform::Clock::SetOverride(nullptr); }
};

bool BootScene(const CommandLine& cl, Platform::App& app) {
    if (cl.scene.empty()) {
        app.Boot();
        return true;
    }
    return app.Boot(cl.scene);
}

// No window, no audio device: tests, benchmarks and the play-through bot. Frames are drawn offscreen
// by the software renderer when the SDL backend is built, so --screenshot shows what a player would see.
// Without --dt, time advances by the nominal frame time: there is no display to keep pace with.
int PlayHeadless(const CommandLine& cl, const Platform::AppSettings& settings, Drive& drive) {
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
    Autoplay bot;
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
    if (monkey) {
        monkey->LiftAll();
        app.Step(dt);
        lifted = app.Events().ActivePointers() == 0;
        std::printf("icecream: --monkey: %s\n", monkey->Summary().c_str());
        if (!lifted) std::fprintf(stderr, "icecream: --monkey: a finger is still down after the last lift\n");
    }
    const bool shot = SaveScreenshot(cl, &app.Renderer());
    const int played = bot.Finish(ran);
    memory.Print();
    return drive.Finish() && shot && played == 0 && lifted ? 0 : 1;
}

// Draws only the frames that are shown: a bot in the page, or a window's unpaced frames, runs several
// for each.
class ShownFramesRenderer : public Platform::IRenderer {
  public:
    explicit ShownFramesRenderer(Platform::IRenderer& inner) : _inner(inner) {}
    explicit ShownFramesRenderer(std::unique_ptr<Platform::IRenderer> owned)
        : _owned(std::move(owned)), _inner(*_owned) {}
    void Render(Platform::World& world) override {
        if (draw) _inner.Render(world);
    }
    std::vector<std::uint8_t> DrawPicture(Platform::Node& subject,
                                          const Platform::PictureRequest& request) override {
        return _inner.DrawPicture(subject, request);
    }
    bool draw = true;

  private:
    std::unique_ptr<Platform::IRenderer> _owned;
    Platform::IRenderer& _inner;
};

int PlayInWindow(const CommandLine& cl, Platform::AppSettings settings, Drive& drive) {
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
    Autoplay bot;
    bot.Attach(cl, app);
    BootScene(cl, app);
    int rc = 0;
    if (bot.player) {
        // One frame at a time, so that the bot's pictures are read back between frames and the run
        // ends when the bot does. Its gestures are timed in frames of a steady length.
        const float dt = cl.dt > 0 ? cl.dt : 1.0f / static_cast<float>(settings.targetFrameRate);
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
        if (!SaveScreenshot(cl, &sdl)) rc = 1;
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

#ifdef __EMSCRIPTEN__
// The page's address as a JSON list of [key, value] pairs, decoded by the browser.
EM_JS(int, PageQueryLength, (),
      { return lengthBytesUTF8(JSON.stringify(Array.from(new URLSearchParams(location.search)))) + 1; });
EM_JS(void, PageQueryCopy, (char* out, int size),
      { stringToUTF8(JSON.stringify(Array.from(new URLSearchParams(location.search))), out, size); });
EM_JS(int, PageWidth, (), { return Math.max(1, Math.round(innerWidth)); });
EM_JS(int, PageHeight, (), { return Math.max(1, Math.round(innerHeight)); });
EM_JS(double, PageDevicePixelRatio, (), { return devicePixelRatio || 1; });
// The page downloads the game scene's pictures after the menu's; it says whether a scene's are here
// (and shows its own progress while one waits for them).
EM_JS(int, PageHasPicturesFor, (const char* scene), {
    return Module["scenePicturesReady"] ? (Module["scenePicturesReady"](UTF8ToString(scene)) ? 1 : 0) : 1;
});
EM_JS(void, TellPageGameEnded, (int code), {
    if (Module["onGameEnd"]) Module["onGameEnd"](code);
});

// Only the options a link may safely ask for: nothing that names a file or a folder. `?autoplay=1&games=2
// &seed=1` is `--autoplay --games 2 --seed 1`.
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

// Everything a game in the page needs; it outlives main, until the page's loop ends.
struct BrowserGame {
    std::unique_ptr<Platform::Sdl::SdlWindow> window;
    std::unique_ptr<Platform::Sdl::SdlRenderer> renderer;
    std::unique_ptr<Platform::App> app;
    ShownFramesRenderer* drawing = nullptr;
    std::optional<SimulatedClock> clock;
    Autoplay bot;
};

// The browser calls back for every frame, so this sets the game up, hands it to the page's loop and
// returns; the game ends only when the bot has played (or when the page goes away).
int PlayInBrowser(const CommandLine& cl, Platform::AppSettings settings) {
    auto game = std::make_unique<BrowserGame>();
    const double ratio = PageDevicePixelRatio();
    game->window = Platform::Sdl::SdlWindow::Open(
        {.width = PageWidth(), .height = PageHeight(), .dpi = static_cast<float>(96.0 * ratio)});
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
                                         g->bot.AfterFrame(a.Renderer());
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

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Decoded pictures are large, short-lived blocks. By default the C library raises its threshold
    // for mapping a block of its own each time one is freed, after which such blocks come from the
    // heap and their pages stay with the process when a scene lets them go; a fixed threshold hands
    // them back at once.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
#ifdef __EMSCRIPTEN__
    std::vector<std::string> args = PageArguments();
    (void)argc;
#else
    std::vector<std::string> args(argv + 1, argv + argc);
#endif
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
    // Everything asked for is checked before the app starts: booting writes the save files.
    Drive drive;
    if (!cl.replay.empty()) {
        std::string why;
        auto recording = Platform::InputRecording::Load(cl.replay, why);
        if (!recording) {
            std::fprintf(stderr, "icecream: --replay %s: %s\n", cl.replay.c_str(), why.c_str());
            return 2;
        }
        if ((cl.sizeGiven || !cl.device.empty()) &&
            (settings.screenWidth != recording->width || settings.screenHeight != recording->height)) {
            std::fprintf(stderr,
                         "icecream: --replay %s was recorded at %dx%d and cannot be played at %dx%d; leave "
                         "out --size and --device to play it at its own size\n",
                         cl.replay.c_str(), recording->width, recording->height, settings.screenWidth,
                         settings.screenHeight);
            return 2;
        }
        settings.screenWidth = recording->width;
        settings.screenHeight = recording->height;
        // The drag threshold follows the density, so the recorded one plays the same gestures.
        if (cl.dpi == 0 && cl.device.empty()) settings.dpi = recording->dpi;
        drive.player.emplace(std::move(recording->events), std::move(recording->steps));
        std::error_code same;
        if (!cl.record.empty() && fs::equivalent(cl.record, cl.replay, same)) {
            std::fprintf(stderr, "icecream: --record and --replay name the same file\n");
            return 2;
        }
    }
    if (!cl.scene.empty()) {
        Platform::World world;
        Platform::SceneManager scenes(world);
        Scenes::RegisterScenes(scenes);
        if (scenes.BuildIndexOf(cl.scene) < 0) {
            std::string known;
            for (int i = 0; i < scenes.SceneCount(); ++i) known += (i ? ", " : "") + *scenes.NameOf(i);
            std::fprintf(stderr, "icecream: --scene takes one of the game's scenes (%s), not '%s'\n",
                         known.c_str(), cl.scene.c_str());
            return 2;
        }
    }
    if (cl.seed) Velto::MathExtensions::Seed(*cl.seed);
    Scenes::SetLaunchOptions({.mode = cl.mode});

#ifdef __EMSCRIPTEN__
    // The page keeps this folder in IndexedDB, and packs the baked assets at /assets.
    settings.dataDir = "/icecream";
    settings.assetDir = "/assets";
    return PlayInBrowser(cl, settings);
#endif
    // A run that plays by itself must not leave its discoveries in a child's book.
    std::optional<ScratchDataDir> scratch;
    if (cl.dataDir.empty() && (cl.autoplay || cl.monkey > 0 || !cl.replay.empty())) {
        std::string why;
        const auto folder = ScratchDataDir::MakeFolder(why);
        if (!folder) {
            std::fprintf(stderr, "icecream: cannot make a fresh data folder for this run: %s\n", why.c_str());
            return 1;
        }
        scratch.emplace(*folder);
    }
    settings.dataDir = scratch ? scratch->path : cl.dataDir.empty() ? DefaultDataDir() : fs::path(cl.dataDir);
    std::error_code ec;
    fs::create_directories(settings.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "icecream: cannot use the data folder %s: %s\n",
                     settings.dataDir.string().c_str(), ec.message().c_str());
        return 1;
    }
    settings.assetDir = FindAssets(cl, ExecutableDir(argv[0]));
    if (!cl.screenshotDir.empty()) {
        fs::create_directories(cl.screenshotDir, ec);
        if (ec) {
            std::fprintf(stderr, "icecream: cannot use the screenshot folder %s: %s\n",
                         cl.screenshotDir.c_str(), ec.message().c_str());
            return 1;
        }
    }

    return cl.headless ? PlayHeadless(cl, settings, drive) : PlayInWindow(cl, settings, drive);
}
