// The program's start: the command line, the screen it asks for and the folders it uses are checked
// before anything boots (booting writes the save files), then one of the run modes plays.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DataFolders.h"
#include "RecordReplay.h"
#include "RunModes.h"
#include "core/MathExtensions.h"
#include "platform/App.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "scenes/GameScenes.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The screen of the run: --size, or a typical phone's or tablet's for --device.
Platform::AppSettings ScreenSettings(const CommandLine& cl) {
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
    return settings;
}

// False, with the scenes there are, when --scene names none of them.
bool KnownScene(const CommandLine& cl) {
    if (cl.scene.empty()) return true;
    Platform::World world;
    Platform::SceneManager scenes(world);
    Scenes::RegisterScenes(scenes);
    if (scenes.BuildIndexOf(cl.scene) >= 0) return true;
    std::string known;
    for (int i = 0; i < scenes.SceneCount(); ++i) known += (i ? ", " : "") + *scenes.NameOf(i);
    std::fprintf(stderr, "icecream: --scene takes one of the game's scenes (%s), not '%s'\n", known.c_str(),
                 cl.scene.c_str());
    return false;
}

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

    Platform::AppSettings settings = ScreenSettings(cl);
    // Everything asked for is checked before the app starts: booting writes the save files.
    RecordReplay drive;
    if (!drive.LoadReplay(cl, settings)) return 2;
    if (!KnownScene(cl)) return 2;
    if (cl.seed) Velto::MathExtensions::Seed(*cl.seed);
    Scenes::SetLaunchOptions({.mode = cl.mode});

#ifdef __EMSCRIPTEN__
    // The page keeps this folder in IndexedDB, and packs the baked assets at /assets.
    settings.dataDir = "/icecream";
    settings.assetDir = "/assets";
    return PlayInBrowser(cl, settings);
#endif
    std::optional<ScratchDataDir> scratch;
    if (const int rc = SetUpFolders(cl, argv[0], settings, scratch)) return rc;

    return cl.headless ? PlayHeadless(cl, settings, drive) : PlayInWindow(cl, settings, drive);
}
