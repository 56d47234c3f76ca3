#pragma once

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Tiko {
class TikoHintDirector;
}

namespace Tiko::IceCream {

/// Keeps a waiting object alive: while the child is idle at a step, it gives a little hop every few
/// seconds (the bowl, the ice machine), then stands exactly where it stood. Anything that moves the
/// object meanwhile wins: the hop lets go at once and starts again only once it stands still.
class ZeliIdleHop : public Platform::Component {
  public:
    // --- configured
    /// Whose idleness counts; without one, the object hops whenever it stands still.
    const Tiko::TikoHintDirector* director = nullptr;
    /// Seconds without a touch before the first hop, and between hops.
    float idleBefore = 2.0f;
    float interval = 3.5f;
    /// How high (in its parent's units) and how long one hop is.
    float height = 0.12f;
    float duration = 0.36f;

    bool IsHopping() const { return _hop >= 0; }

  protected:
    void Update(float dt) override;

  private:
    bool ChildIsIdle() const;

    float _wait = 0;
    float _hop = -1;  // seconds into the hop; < 0 between hops
    Platform::Vec3 _rest;
    Platform::Vec3 _placed;  // where this put it last
};

}  // namespace Tiko::IceCream
