#pragma once

#include <string>

#include "food/TikoFoodGamePourableBase.h"
#include "tween/MotionSlot.h"
#include "tween/VPingPong.h"

namespace Tiko::Food {

/// An egg: knocked on the rim, cracked open in two halves, then gone.
class TikoFoodGamePourableEgg : public TikoFoodGamePourableBase {
  public:
    /// The two shell halves, hidden until the egg cracks.
    Platform::SpriteRenderer* srCrackedTop = nullptr;
    Platform::SpriteRenderer* srCrackedBottom = nullptr;
    /// Where the egg moves to open.
    Platform::Node* crackOpenPos = nullptr;
    /// Degrees each half turns when opening.
    float crackOpenRotation = 30;
    /// World units each half moves sideways when opening.
    float crackOpenOffsetX = 2;
    std::string sfxCracking;
    std::string particleCracked;

    /// Base first; hides the halves.
    void InitGameElement(TikoFoodGameController& gc) override;
    /// Base first, then the knocking.
    void UpdateGameElement(float dt) override;
    void ForceDone() override;

    bool IsKnocking() const { return static_cast<bool>(_pingPong); }

  protected:
    void OnPourBegin() override;

  private:
    void Crack();
    void Open();

    Velto::Tween::MotionSlot<Velto::Tween::VPingPong> _pingPong;
};

}  // namespace Tiko::Food
