#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/VObservable.h"
#include "food/TikoFoodGameElementBase.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeTemplate.h"

namespace Tiko::Food {

class TikoFoodGameChoppable;
class TikoFoodGameKnife;

/// A chopping board: the foods of the selected food variant come onto it one after another, each
/// release of the knife cuts one slice off the current food, and a food with no slices left leaves.
class TikoFoodGameChopContainer : public TikoFoodGameElementBase {
  public:
    /// Every food has been chopped and has left.
    Velto::VObservable<bool> IsDone{false};

    TikoFoodGameKnife* knife = nullptr;
    /// The foods' template is the one of `templates` at this prefix joined with the selected food.
    std::string resourcePrefix;
    /// The foods of each variant, by resource path ("kitchen/chop/salad").
    std::map<std::string, Platform::NodeTemplate> templates;
    /// Where a food lies while it is cut, and where cut foods go.
    Platform::Node* chopPos = nullptr;
    Platform::Node* donePos = nullptr;
    /// Seconds of every move of foods and knife.
    float durationMoveChop = 0.5f;
    std::string particleChop;
    std::string particleReady;
    std::string sfxReady;

    TikoFoodGameChoppable* CurChoppable() const;
    bool CanChop() const;
    int CurChopIdx() const { return _curChopIdx; }
    const std::vector<TikoFoodGameChoppable*>& Choppables() const { return _choppables; }
    Platform::Node* RootChoppableObj() const { return _rootChoppableObj.Get(); }

    /// Base first; makes the foods from the template next to the board and drives them.
    void PreInitGameElement(TikoFoodGameController& gc) override;
    /// Base first; the knife waits, disabled, for the first food, then cuts on every release.
    void InitGameElement(TikoFoodGameController& gc) override;

    /// Brings the next food onto the board; nothing once the board is done or out of foods.
    void PrepNextChop();
    /// Puts the knife away and sends every food off the board.
    TikoFoodGameChopContainer& ForceDone();

  private:
    void Cut();
    void OnFoodDone(TikoFoodGameChoppable& food);

    Platform::NodeRef _rootChoppableObj;
    std::vector<TikoFoodGameChoppable*> _choppables;
    int _curChopIdx = -1;
    std::vector<Velto::ScopedSubscription> _subscriptions;
};

}  // namespace Tiko::Food
