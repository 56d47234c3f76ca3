#pragma once

#include <functional>
#include <string>

#include "core/Event.h"
#include "core/VObservable.h"
#include "food/TikoFoodGameDraggable.h"
#include "tween/MotionSlot.h"
#include "tween/VPingPong.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tiko::Food {

class TikoFoodGameScoopable;
class TikoFoodGameScoopTarget;

/// A ladle that carries sauce from a pot to a dish: let go empty, it flies to the pot and scoops;
/// let go full, it flies to the dish and pours, until the dish is full.
class TikoFoodGameLaddle : public TikoFoodGameDraggable {
  public:
    /// The dish is full; the ladle stays put from then on.
    Velto::VObservable<bool> IsDone{false};
    /// The ladle holds sauce.
    Velto::VObservable<bool> IsFilled{false};
    Velto::VObservable<int> ScoopCount{0};

    /// The sauce in the ladle (transparent while empty).
    Platform::SpriteRenderer* srSauce = nullptr;
    TikoFoodGameScoopable* scoopable = nullptr;
    TikoFoodGameScoopTarget* scoopTarget = nullptr;
    /// Seconds of the sauce fading in or out of the ladle.
    float durationScoop = 0.2f;
    /// Effect played at the sauce at every scoop and pour.
    std::string particleScoop;
    std::string sfxScoop;
    std::string sfxPour;
    std::string sfxDone;

    /// Base first; then empties the ladle and scoops or pours whenever the finger lets it go.
    void InitGameElement(TikoFoodGameController& gc) override;
    /// The base motions, then the dip.
    void UpdateGameElement(float dt) override;

    /// Flies to the pot and takes sauce; the finger cannot take the ladle meanwhile.
    void Scoop();
    /// Flies to the dish and pours the sauce in; the finger cannot take the ladle meanwhile.
    void Pour();
    /// Fades the sauce in the ladle in (show) or out, after a short wait.
    void PlayAnimScoopSauce(bool show, std::function<void()> onDone = {});
    /// Dips the ladle: it tilts and shrinks a little, and comes back.
    void PlayAnimScoop(std::function<void()> onDone = {});
    /// Fills the dish and empties the pot at once.
    void ForceDone();

    bool IsDipping() const { return static_cast<bool>(_pingPong); }

  private:
    struct Dip {
        explicit Dip(std::function<void()> done) : pingPong(0.0f, 1.0f, 0.3f, 2), onDone(std::move(done)) {}
        Velto::Tween::VPingPong pingPong;
        std::function<void()> onDone;
    };

    void SetSauceAlpha(float alpha);
    void PlayScoopParticle();
    /// The finger may take the ladle again unless the dish is full.
    void Release();

    Velto::Tween::MotionSlot<Dip> _pingPong;
    Velto::ScopedSubscription _onFinish;
};

}  // namespace Tiko::Food
