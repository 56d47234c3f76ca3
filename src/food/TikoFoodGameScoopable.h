#pragma once

#include <string>

#include "core/VObservable.h"
#include "food/TikoFoodGameElementBase.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tiko::Food {

/// The pot a ladle scoops from: its sauce sinks and pales a little with every scoop until it is used up.
class TikoFoodGameScoopable : public TikoFoodGameElementBase {
  public:
    Velto::VObservable<bool> IsDone{false};

    /// The sauce surface, which shrinks with every scoop.
    Platform::SpriteRenderer* srTarget = nullptr;
    /// Scoops the pot holds.
    int maxSteps = 0;
    /// Folder of the sauce bottoms, one picture per food variant.
    std::string resourcePrefix;
    /// The sauce bottom, shown from the first scoop on.
    Platform::SpriteRenderer* srBaseSauce = nullptr;

    /// Base first; then puts the selected food's sauce bottom in srBaseSauce and hides it.
    void InitGameElement(TikoFoodGameController& gc) override;

    /// Takes one scoop; false when the pot is already used up.
    bool Scoop();
    /// Uses the pot up with one last scoop.
    void ForceDone();

    int CurStep() const { return _curStep; }

  private:
    int _curStep = 0;
};

}  // namespace Tiko::Food
