#pragma once

#include <string>
#include <vector>

#include "core/Event.h"
#include "core/VObservable.h"
#include "food/IGameElement.h"
#include "platform/scene/Component.h"

namespace Platform {
class Node;
}
namespace Velto::Audio {
class VSfxManager;
}

namespace Tiko::Food {

class TikoFoodGamePourableBase;

/// Brings the containers under pourableGroup in one at a time and reports when all have poured.
class TikoFoodGamePourableScheduler : public Platform::Component, public IGameElement {
  public:
    /// True once every container has finished.
    Velto::VObservable<bool> IsDone{false};
    /// After each finished container: finished ÷ total.
    Velto::Event<float> Progress;
    /// A container has arrived at readyPos and can be dragged.
    Velto::Event<TikoFoodGamePourableBase&> OnReady;
    /// A container starts to pour.
    Velto::Event<TikoFoodGamePourableBase&> OnPourStart;

    /// Holds the containers, in pouring order.
    Platform::Node* pourableGroup = nullptr;
    /// Where containers wait hidden.
    Platform::Node* startPos = nullptr;
    /// Where the current container is offered.
    Platform::Node* readyPos = nullptr;
    std::string sfxNext;

    /// Collects the containers, parks them hidden at startPos and watches them.
    void PreInitGameElement(TikoFoodGameController& gc) override;
    void InitGameElement(TikoFoodGameController& gc) override;
    void UpdateGameElement(float dt) override;

    /// Offers the next container that has not finished; nothing while the current one is still out.
    /// With no container at all the scheduler is done at once.
    void Next();

    int CounterDone() const { return _counterDone; }
    const std::vector<TikoFoodGamePourableBase*>& Pourables() const { return _pourables; }
    /// The container offered last, until it finishes.
    TikoFoodGamePourableBase* Current() const { return _current; }

  private:
    void OnContainerDone(std::size_t index);

    std::vector<TikoFoodGamePourableBase*> _pourables;
    std::vector<bool> _counted;
    std::vector<bool> _offered;
    TikoFoodGamePourableBase* _current = nullptr;
    int _counterDone = 0;
    Velto::Audio::VSfxManager* _sfx = nullptr;
    std::vector<Velto::ScopedSubscription> _subscriptions;
};

}  // namespace Tiko::Food
