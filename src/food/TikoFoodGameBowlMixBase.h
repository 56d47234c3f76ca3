#pragma once

#include <string>

#include "core/VObservable.h"
#include "platform/scene/Component.h"

namespace Tiko::Food {

class TikoFoodGameBowl;

/// One layer of what is in the bowl, found by its id and shown when its ingredient is poured.
class TikoFoodGameBowlMixBase : public Platform::Component {
  public:
    /// True once the layer is fully shown.
    Velto::VObservable<bool> IsDone{false};

    virtual std::string Id() const = 0;
    /// Shows the layer over duration seconds.
    virtual void Mix(float duration) = 0;
    virtual void InitMix(TikoFoodGameBowl& bowl) { (void)bowl; }
    virtual void UpdateMix(float dt) { (void)dt; }
};

}  // namespace Tiko::Food
