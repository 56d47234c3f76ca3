#pragma once

#include <memory>
#include <vector>

#include "food/TikoFoodGameStirableBase.h"

namespace Tiko::Food {

/// A mix shown as a series of pictures, from unstirred to fully mixed, one per step.
class TikoFoodGameCommonStirable : public TikoFoodGameStirableBase {
  public:
    /// First unstirred, last fully mixed.
    std::vector<std::shared_ptr<const Platform::Sprite>> spriteSteps;

    /// Shows the mix at its current step (the first time) and starts a step.
    void StirStart() override;
    /// Shows the last picture at full opacity.
    void ForceDone() override;

    int CurStep() const { return _curStep; }

  protected:
    void OnTimerDone() override;

  private:
    void ShowStep(int step);

    int _curStep = 0;
};

}  // namespace Tiko::Food
