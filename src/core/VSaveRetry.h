#pragma once

#include <algorithm>

namespace Velto::Serialization {

/// When a save that failed (a full disk, a folder gone) is tried again: soon, then less and less often,
/// so a disk that stays full is not hammered every frame. Owners also try at once before the app goes
/// to the background or ends, whatever the wait.
class VSaveRetry {
  public:
    static constexpr float kFirstDelay = 1.0f;
    static constexpr float kLongestDelay = 30.0f;

    /// A save failed: the next try waits twice as long as the last wait (from kFirstDelay, at most
    /// kLongestDelay).
    void Failed() {
        _delay = _pending ? std::min(_delay * 2, kLongestDelay) : kFirstDelay;
        _left = _delay;
        _pending = true;
    }
    void Succeeded() { _pending = false; }
    bool Pending() const { return _pending; }
    /// Seconds until the next try; 0 when nothing waits.
    float Left() const { return _pending ? _left : 0.0f; }

    /// Advances the wait by a frame; true when the try is due now.
    bool Due(float dt) {
        if (!_pending) return false;
        _left -= dt;
        return _left <= 0;
    }

  private:
    bool _pending = false;
    float _delay = kFirstDelay;
    float _left = 0;
};

}  // namespace Velto::Serialization
