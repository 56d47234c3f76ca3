#pragma once

#include <optional>

#include "core/Event.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "tween/VPingPong.h"

namespace Tiko::IceCream {

class ZeliMenuObjAnimShow;

/// The menu's red panda: once it has flown in it sinks a unit and rises again, forever.
class ZeliMenuRedPanda : public Platform::Component {
  public:
    /// How far it sinks, in world units, and how long each way takes.
    static constexpr float kDepth = 1;
    static constexpr float kLegDuration = 2;

    // --- configured
    ZeliMenuObjAnimShow* animShow = nullptr;

    void MoveUpDown();

    bool IsMoving() const { return _pingPong.has_value(); }

  protected:
    void Activated() override;
    void Started() override;
    void Update(float dt) override;

  private:
    void Attach();

    std::optional<Velto::Tween::VPingPong> _pingPong;
    Platform::Vec3 _initPos;
    bool _attached = false;
    Velto::ScopedSubscription _arrived;
};

}  // namespace Tiko::IceCream
