#pragma once

#include <string>
#include <vector>

#include "CommandLine.h"
#include "RecordReplay.h"
#include "platform/App.h"

/// No window, no audio device: tests, benchmarks and the play-through bot. Returns the exit code.
int PlayHeadless(const CommandLine& cl, const Platform::AppSettings& settings, RecordReplay& drive);

/// A window of the screen's size, real sound and the real clock (unless --dt); headless when this
/// build has no window to open. Returns the exit code.
int PlayInWindow(const CommandLine& cl, Platform::AppSettings settings, RecordReplay& drive);

#ifdef __EMSCRIPTEN__
/// The options the page's address asks for, as command-line arguments.
std::vector<std::string> PageArguments();

/// Hands the game to the page's loop and returns at once; the page is told when the game ends.
int PlayInBrowser(const CommandLine& cl, Platform::AppSettings settings);
#endif

/// The fixed time step of a run that keeps its own time: --dt, or the nominal frame time.
inline float FrameTime(const CommandLine& cl, const Platform::AppSettings& settings) {
    return cl.dt > 0 ? cl.dt : 1.0f / static_cast<float>(settings.targetFrameRate);
}

/// Loads the first scene, or the one --scene names.
inline bool BootScene(const CommandLine& cl, Platform::App& app) {
    if (cl.scene.empty()) {
        app.Boot();
        return true;
    }
    return app.Boot(cl.scene);
}
