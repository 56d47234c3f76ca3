#pragma once

#include <vector>

namespace Tiko {

/// Tells a double tap from two separate taps by the wall-clock time between them.
class TikoDoubleTapChecker {
  public:
    explicit TikoDoubleTapChecker(double elapsedFromLastTapinMs) : _msFromLast(elapsedFromLastTapinMs) {}

    /// True when this tap follows the previous one within the limit. A double tap is not remembered,
    /// so a third quick tap starts a new pair.
    bool Tap();
    void Clear() { _taps.clear(); }

  private:
    std::vector<double> _taps;
    double _msFromLast;
};

}  // namespace Tiko
