#pragma once

#include <chrono>
#include <thread>

#include "platform/App.h"

namespace TestSupport {

/// Steps frames of 1/60 s, pausing briefly between them so that other threads (the web worker, a
/// loopback server) get on, until `done` holds. False when it still does not after `maxFrames`.
template <class F>
bool StepUntil(Platform::App& app, F done, int maxFrames = 4000) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        app.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

/// Waits, without stepping any frame, until `done` holds (bounded like StepUntil).
template <class F>
bool WaitWithoutFrames(F done, int maxTries = 4000) {
    for (int i = 0; i < maxTries; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

}  // namespace TestSupport
