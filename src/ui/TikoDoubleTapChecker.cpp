/*
 * Holds at most one earlier tap; one that comes too late for a pair becomes the first of the next.
 */
#include "ui/TikoDoubleTapChecker.h"

#include "platform/base/Clock.h"

namespace Tiko {

bool TikoDoubleTapChecker::Tap() {
    const double now = Platform::Clock::NowMilliseconds();
    if (!_taps.empty()) {
        const double elapsed = now - _taps.back();
        _taps.clear();
        if (elapsed < _msFromLast) return true;
    }
    _taps.push_back(now);
    return false;
}

}  // namespace Tiko
