/*
 * Checks a recording against the run's options before the app exists, feeds its pointers and time
 * steps back by frame number, and writes a new recording from the app's events. LoadReplay comes
 * first because it settles the screen settings; Attach needs the built app. Finish unhooks the
 * writer and reports whether it failed.
 */
#include "RecordReplay.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

bool RecordReplay::LoadReplay(const CommandLine& cl, Platform::AppSettings& settings) {
    if (cl.replay.empty()) return true;
    std::string why;
    auto recording = Platform::InputRecording::Load(cl.replay, why);
    if (!recording) {
        std::fprintf(stderr, "icecream: --replay %s: %s\n", cl.replay.c_str(), why.c_str());
        return false;
    }
    // A 2340x1080 recording is refused under --size 1280x720; with neither --size nor --device the
    // run takes over 2340x1080 below.
    if ((cl.sizeGiven || !cl.device.empty()) &&
        (settings.screenWidth != recording->width || settings.screenHeight != recording->height)) {
        std::fprintf(stderr,
                     "icecream: --replay %s was recorded at %dx%d and cannot be played at %dx%d; leave "
                     "out --size and --device to play it at its own size\n",
                     cl.replay.c_str(), recording->width, recording->height, settings.screenWidth,
                     settings.screenHeight);
        return false;
    }
    settings.screenWidth = recording->width;
    settings.screenHeight = recording->height;
    // The drag threshold follows the density, so the recorded one plays the same gestures.
    if (cl.dpi == 0 && cl.device.empty()) settings.dpi = recording->dpi;
    player.emplace(std::move(recording->events), std::move(recording->steps));
    std::error_code same;
    // Given an error code, equivalent returns false instead of throwing when the --record file
    // does not exist yet. This has to come before Attach opens that file.
    if (!cl.record.empty() && std::filesystem::equivalent(cl.record, cl.replay, same)) {
        std::fprintf(stderr, "icecream: --record and --replay name the same file\n");
        return false;
    }
    return true;
}

bool RecordReplay::Attach(const CommandLine& cl, Platform::App& app) {
    if (cl.record.empty()) return true;
    const auto& s = app.Settings();
    std::string error;
    recorder = Platform::InputRecorder::Open(cl.record, s.screenWidth, s.screenHeight, s.dpi, error);
    if (!recorder) {
        std::fprintf(stderr, "icecream: --record: %s\n", error.c_str());
        return false;
    }
    // Both handlers capture this and use recorder unchecked, so this object must stay at its
    // address and keep its recorder until Finish drops the subscriptions.
    recording = app.OnPointerDelivered += [this](const Platform::RecordedPointer& e) { recorder->Write(e); };
    // The frames' own time steps, so a game played on the real clock replays at the same moments.
    recordingSteps = app.OnStepStarted += [this](long frame, float dt) { recorder->WriteStep(frame, dt); };
    return true;
}

float RecordReplay::StepOf(const Platform::App& app, float dt) {
    return player ? player->StepAt(app.FrameCount(), dt) : dt;
}

void RecordReplay::BeforeFrame(Platform::App& app) {
    if (!player) return;
    // Events are picked by the app's frame count and only queued here, so this must run before
    // that frame's step.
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

bool RecordReplay::Finish() {
    // Unsubscribing first means nothing is written after the failure check. A run without --record
    // has no recorder and succeeds.
    recording.Reset();
    recordingSteps.Reset();
    if (!recorder || !recorder->Failed()) return true;
    std::fprintf(stderr, "icecream: --record: the recording could not be written in full\n");
    return false;
}
