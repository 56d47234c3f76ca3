#pragma once

#include <functional>
#include <memory>

#include "food/TikoFoodGameElementBase.h"
#include "platform/base/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "tween/InterpolationFloat.h"
#include "tween/MotionSlot.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tiko::IceCream {

/// One scoop slot of the cone: the scoop's picture, the syrup over it, and its flight into place.
class ZeliGameIceCream : public Platform::Component {
  public:
    static constexpr float kMoveDuration = 0.2f;
    static constexpr Platform::Vec2 kMoveControlPoint{2, 1};

    // --- configured
    Platform::SpriteRenderer* srCream = nullptr;
    /// Drawn over the scoop and under the one above it.
    Platform::SpriteRenderer* srSyrup = nullptr;
    /// A second flavour's swirl over the scoop, under the syrup; may be left out.
    Platform::SpriteRenderer* srSwirl = nullptr;

    /// Flies along a short arc from from to to (world), then runs onDone.
    void Move(Platform::Vec2 from, Platform::Vec2 to, std::function<void()> onDone);
    void Add(Platform::Vec2 from, Platform::Vec2 to, std::function<void()> onDone) {
        Move(from, to, std::move(onDone));
    }
    /// Flies from where it is to to.
    void Remove(Platform::Vec2 to, std::function<void()> onDone);
    /// Shows spr as the scoop, with swirl over it (none: a scoop of one flavour); a spr of none keeps
    /// the current pictures.
    ZeliGameIceCream& SetSprite(std::shared_ptr<const Platform::Sprite> spr,
                                std::shared_ptr<const Platform::Sprite> swirl = nullptr);
    /// Seconds a syrup takes to run down over the scoop from its top.
    static constexpr float kSyrupRunDuration = 0.6f;

    /// Pours a syrup over the scoop (replacing an earlier one); none keeps the current one. It runs
    /// down from the scoop's top: the picture hangs from its top edge and grows to its length.
    void AddSyrup(std::shared_ptr<const Platform::Sprite> sprite, Platform::Vec2 fromPos);
    ZeliGameIceCream& InitCream() { return *this; }
    /// Advances the flight.
    void UpdateCream(float dt);
    /// The scoop draws at order and its syrup just above it.
    void SetSortingOrder(int order);

    bool IsMoving() const { return static_cast<bool>(_twMove); }
    bool IsSyrupRunning() const { return _syrupRun >= 0; }

  private:
    void RunSyrup(float dt);

    struct Flight {
        explicit Flight(Velto::Tween::InterpolationFloat t) : tw(std::move(t)) {}
        Velto::Tween::InterpolationFloat tw;
        std::function<void()> onDone;
    };
    Velto::Tween::MotionSlot<Flight> _twMove;
    // Seconds the syrup has run; below 0 when it rests.
    float _syrupRun = -1;
};

}  // namespace Tiko::IceCream
