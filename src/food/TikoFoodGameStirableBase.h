#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Event.h"
#include "core/ObservableTimer.h"
#include "core/VObservable.h"
#include "food/TikoFoodGameElementBase.h"
#include "platform/render/Sprite.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tiko::Food {

/// A mix that is stirred in steps: each step takes durationStir seconds of uninterrupted stirring,
/// and lifting the finger loses the step under way. Its node carries its own sprite renderer.
class TikoFoodGameStirableBase : public TikoFoodGameElementBase {
  public:
    Velto::VObservable<bool> IsDone{false};
    /// The finger is stirring right now.
    Velto::VObservable<bool> IsStirring{false};

    /// Shown while stirring.
    std::optional<Platform::Material> materialStir;
    /// Seconds of stirring per step.
    float durationStir = 1;
    /// Degrees per second the mix turns while a step runs.
    float deltaRotationStir = 0;
    /// Played at each step but the last.
    std::string particleStep;
    /// Played at the start of each step.
    std::string sfxStir;
    /// Played when the stirring is complete.
    std::string sfxDone;

    bool CanStir() const { return !IsDone.Value() && !IsStirring.Value(); }

    /// Base first; hides the mix until stirring starts and plays sfxDone when it is done.
    void InitGameElement(TikoFoodGameController& gc) override;
    /// Base first; advances the step while stirring.
    void UpdateGameElement(float dt) override;

    /// Done at once (once: a second call changes nothing).
    virtual void ForceDone();
    virtual void StirStart();
    /// The finger is lifted: the step under way is lost.
    virtual void StirStop();

    bool IsStepRunning() const { return _timer != nullptr; }

  protected:
    /// A step has been stirred through.
    virtual void OnTimerDone() {}
    virtual void OnStir(float dt) { (void)dt; }
    /// Starts one step.
    void Stir();

    Platform::SpriteRenderer* _renderer = nullptr;
    std::unique_ptr<Velto::Chrono::ObservableTimer> _timer;
    Platform::Material _initMat = Platform::Material::Normal;

  private:
    float _stepDt = 0;
    Velto::ScopedSubscription _onDone;
};

}  // namespace Tiko::Food
