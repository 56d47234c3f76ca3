#pragma once

#include <functional>
#include <optional>

#include "tween/VPingPong.h"

namespace Platform {
class Node;
}

namespace Tiko {

/// A short bump of a node's scale, 5 % up and back, around the scale it had when the pulser was made.
/// Its owner advances it every frame. Not movable: its motion reports back to this object.
class TikoPulser {
  public:
    explicit TikoPulser(Platform::Node& target);
    TikoPulser(const TikoPulser&) = delete;
    TikoPulser& operator=(const TikoPulser&) = delete;

    /// Restarts the bump; a bump cut short this way never calls its onDone.
    void Pulse(std::function<void()> onDone = nullptr);
    void Update(float dt);

    bool IsPulsing() const { return _pingPong.has_value(); }

  private:
    float _initScale;
    Platform::Node* _target;
    std::optional<Velto::Tween::VPingPong> _pingPong;
};

}  // namespace Tiko
