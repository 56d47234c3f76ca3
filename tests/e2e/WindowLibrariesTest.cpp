// What a game in a window maps: on a display with no graphics driver, no OpenGL (its software
// rasteriser is about 100 MB); with a sound output, the sound library, opened then and only then.
#include <gtest/gtest.h>

#include <string>

#include "RunGame.h"
#include "VirtualDisplay.h"

#ifdef ICECREAM_HAVE_SDL
namespace {

// The list of libraries the game's memory report gives at exit.
std::string Mapped(const E2E::RunResult& r) {
    const auto at = r.output.find("shared libraries mapped:");
    return at == std::string::npos ? std::string() : r.output.substr(at, r.output.find('\n', at) - at);
}

TEST(WindowLibraries, ADisplayWithNoGraphicsDriverIsDrawnWithoutOpenGLAndSoundOpensItsLibrary) {
    E2E::VirtualDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << "no X server could be started (Xvfb missing or failing)";
    E2E::TempDir quiet("quiet"), loud("loud"), gl("gl");
    const std::string env = "DISPLAY=" + display.Name() + " ASAN_OPTIONS=detect_leaks=0 ";
    const std::string game =
        std::string(ICECREAM_EXE) + " --frames 20 --size 640x360 --memory-report --data-dir ";
    const auto silent =
        E2E::RunGame("--help >/dev/null 2>&1; " + env + "SDL_AUDIODRIVER=none " + game + quiet.str());
    ASSERT_EQ(silent.exitCode, 0) << silent.output;
    const std::string mapped = Mapped(silent);
    ASSERT_NE(mapped.find("libSDL2"), std::string::npos) << silent.output;
    for (const char* unused : {"libGL", "libLLVM", "libSDL2_mixer"})
        EXPECT_EQ(mapped.find(unused), std::string::npos) << unused << " in " << mapped;

    const auto sound =
        E2E::RunGame("--help >/dev/null 2>&1; " + env + "SDL_AUDIODRIVER=dummy " + game + loud.str());
    ASSERT_EQ(sound.exitCode, 0) << sound.output;
    EXPECT_NE(Mapped(sound).find("libSDL2_mixer"), std::string::npos) << sound.output;

    // Asked for by name, the accelerated renderer is used whatever OpenGL there is.
    const auto named = E2E::RunGame("--help >/dev/null 2>&1; " + env +
                                    "SDL_AUDIODRIVER=none SDL_RENDER_DRIVER=opengl " + game + gl.str());
    ASSERT_EQ(named.exitCode, 0) << named.output;
    EXPECT_NE(Mapped(named).find("libGL"), std::string::npos) << named.output;
}

}  // namespace
#endif
