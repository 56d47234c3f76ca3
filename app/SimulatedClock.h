#pragma once

#include "platform/App.h"
#include "platform/base/Clock.h"

/// Simulated time, not the wall clock, for what measures time between touches: a run with a fixed
/// frame time then repeats frame for frame however fast the machine runs it.
struct SimulatedClock {
    explicit SimulatedClock(const Platform::App& app) {
        Platform::Clock::SetOverride([&app] { return app.Time() * 1000.0; });
    }
    SimulatedClock(const SimulatedClock&) = delete;
    SimulatedClock& operator=(const SimulatedClock&) = delete;
    ~SimulatedClock() { Platform::Clock::SetOverride(nullptr); }
};
