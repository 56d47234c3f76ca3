#pragma once

#include <memory>
#include <optional>

#include "CommandLine.h"
#include "platform/App.h"
#include "platform/input/Event.h"
#include "platform/input/InputRecording.h"

/// What drives a run from outside: a recording being played back and one being written. The replay
/// goes through the same queue as the backend's pointers, so the game cannot tell it from a finger.
struct RecordReplay {
    std::optional<Platform::InputPlayer> player;
    std::unique_ptr<Platform::InputRecorder> recorder;
    Platform::ScopedSubscription recording;
    Platform::ScopedSubscription recordingSteps;

    /// Loads --replay (if asked for) and takes the screen it was recorded on into settings; false,
    /// with the reason printed, when it cannot be played.
    bool LoadReplay(const CommandLine& cl, Platform::AppSettings& settings);

    /// Starts writing the recording (if one was asked for) at the app's screen; false when it can't.
    bool Attach(const CommandLine& cl, Platform::App& app);

    /// The time step of the frame about to run: the recording's, where it has them.
    float StepOf(const Platform::App& app, float dt);

    void BeforeFrame(Platform::App& app);

    /// False, with the reason printed, when the recording could not be written in full.
    bool Finish();
};
