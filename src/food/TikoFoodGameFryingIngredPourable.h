#pragma once

#include <functional>
#include <memory>
#include <string>

#include "food/TikoFoodGameFryingIngredBase.h"
#include "tween/InterpolationFloat.h"
#include "tween/MotionSlot.h"
#include "tween/Timing.h"

namespace Platform {
class Node;
}
namespace Velto::TwoDee {
class VParticleObject;
}

namespace Tiko::Food {

/// An ingredient poured from a container: the container flies to the pan, tips the ingredient out,
/// turns back and leaves the screen, while the ingredient fades in in the pan.
class TikoFoodGameFryingIngredPourable : public TikoFoodGameFryingIngredBase {
  public:
    /// Where the container goes once it has poured (off the left of the screen).
    static constexpr Platform::Vec2 kOutOfScreen{-50, 0};

    /// The container, hidden until it pours.
    Platform::SpriteRenderer* srPour = nullptr;
    /// The container while it pours.
    std::shared_ptr<const Platform::Sprite> sprPouring;
    /// Tilt of the container, degrees.
    float rotationPour = 0;
    float durationPour = 1;
    std::string particlePour;
    std::string sfxStartPour;
    Platform::Node* particlePos = nullptr;

    /// Base first; the container waits hidden.
    void InitGameElement(TikoFoodGameController& gc) override;
    /// Base first, then the fade in the pan or the container's exit.
    void UpdateGameElement(float dt) override;

    void MoveToPan(TikoFoodGameFryingPan& pan, std::function<void()> onDone) override;
    /// In the pan: the pour stops and the container leaves.
    void ForceDone() override;

    void Rotate(float from, float to, float delay, std::function<void()> onDone);
    void MovePourableOutOfScreen(std::function<void()> onDone = {});

    bool IsFadingOrLeaving() const { return static_cast<bool>(_twPour); }

  private:
    struct PourMotion {
        PourMotion(float duration, bool fade)
            : tw(Velto::Tween::Timing(duration), 0.0f, 1.0f), isFade(fade) {}
        Velto::Tween::InterpolationFloat tw;
        bool isFade;
        std::function<void()> onDone;
    };

    void SetOwnAlpha(float alpha);

    Velto::Tween::MotionSlot<PourMotion> _twPour;
    Velto::TwoDee::VParticleObject* _particle = nullptr;
};

}  // namespace Tiko::Food
