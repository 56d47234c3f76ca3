#pragma once

#include <functional>

namespace Platform {

/// The wall clock, for the few things that measure real time between touches or across pauses.
/// Tests replace it with their own.
class Clock {
  public:
    /// Milliseconds from an arbitrary fixed start; never goes backwards.
    static double NowMilliseconds();
    /// Seconds since 1970 in local wall-clock terms, for things kept across runs.
    static double UnixSeconds();
    static void SetOverride(std::function<double()> nowMilliseconds);
};

}  // namespace Platform
