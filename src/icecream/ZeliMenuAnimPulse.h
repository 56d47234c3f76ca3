#pragma once

#include <optional>

#include "core/Event.h"
#include "platform/scene/Component.h"
#include "tween/VSmoothPingPong.h"

namespace Tiko::IceCream {

class ZeliMenuObjAnimShow;

/// A menu object that, once it has flown in, rests a moment and then wobbles a few times, forever.
class ZeliMenuAnimPulse : public Platform::Component {
  public:
    static constexpr float kRest = 1.5f;
    static constexpr float kSwing = 0.2f;
    static constexpr float kAngle = 10;
    static constexpr int kSwings = 4;

    // --- configured
    ZeliMenuObjAnimShow* animShow = nullptr;

    void Shake();

    bool IsShaking() const { return _twShake.has_value(); }

  protected:
    void Activated() override;
    void Started() override;
    void Update(float dt) override;

  private:
    void Attach();

    std::optional<Velto::Tween::VSmoothPingPong> _twShake;
    bool _attached = false;
    Velto::ScopedSubscription _arrived;
};

}  // namespace Tiko::IceCream
