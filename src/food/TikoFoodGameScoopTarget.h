#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/VObservable.h"
#include "food/TikoFoodGameElementBase.h"

namespace Platform {
class SpriteRenderer;
struct Sprite;
}  // namespace Platform

namespace Tiko::Food {

/// The dish a ladle pours into: each pour shows the next, fuller picture until the dish is full.
class TikoFoodGameScoopTarget : public TikoFoodGameElementBase {
  public:
    Velto::VObservable<bool> IsDone{false};

    /// The dish's filling.
    Platform::SpriteRenderer* sr = nullptr;
    /// Folder of the fillings: one folder per food variant holding "_1" ... "_<stepCount>".
    std::string resourcePrefix;
    /// Pours the dish takes.
    int stepCount = 0;
    /// Effect played at the dish on every pour.
    std::string particlePour;

    /// Base first; then loads the selected food's filling pictures.
    void InitGameElement(TikoFoodGameController& gc) override;

    /// Takes one pour; true while there is room for more, false once full (or already full).
    bool Pour();
    /// Fills the dish with one last pour.
    void ForceDone();

    int CurStep() const { return _curStep; }

  private:
    std::vector<std::shared_ptr<const Platform::Sprite>> _spriteSteps;
    int _curStep = -1;
};

}  // namespace Tiko::Food
