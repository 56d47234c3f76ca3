/*
 * Reads the steady clock for intervals and the system clock for Unix time; an override replaces
 * only the first.
 */
#include "platform/base/Clock.h"

#include <chrono>

namespace Platform {
namespace {
// Built on first use, so it is ready even during static initialisation elsewhere.
std::function<double()>& Override() {
    static std::function<double()> f;
    return f;
}
}  // namespace

double Clock::NowMilliseconds() {
    if (Override()) return Override()();
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double Clock::UnixSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Clock::SetOverride(std::function<double()> nowMilliseconds) {
    // Passing an empty function brings the steady clock back.
    Override() = std::move(nowMilliseconds);
}

}  // namespace Platform
