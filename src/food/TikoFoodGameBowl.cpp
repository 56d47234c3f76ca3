/*
 * Collects the mix layers under the bowl's node, starts each by id and raises OnMixDone when the
 * whole set has finished. InitGameElement has to run first, since it fills the id map and listens
 * to every layer's IsDone. ShowMix then starts a layer, UpdateGameElement moves it on, and its
 * IsDone leads back to CheckAllDone.
 */
#include "food/TikoFoodGameBowl.h"

#include <algorithm>

#include "food/TikoFoodGameBowlMixBase.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

void TikoFoodGameBowl::InitGameElement(TikoFoodGameController& gc) {
    TikoFoodGameElementBase::InitGameElement(gc);
    _contents.clear();
    _doneContents.clear();
    _subscriptions.clear();
    for (TikoFoodGameBowlMixBase* mix : GetNode().GetComponentsInChildren<TikoFoodGameBowlMixBase>(true)) {
        mix->InitMix(*this);
        _subscriptions.emplace_back(mix->IsDone.Subscribe([this](bool) { CheckAllDone(); }));
        _contents[mix->Id()] = mix;
    }
}

void TikoFoodGameBowl::UpdateGameElement(float dt) {
    TikoFoodGameElementBase::UpdateGameElement(dt);
    for (auto& [id, mix] : _contents) mix->UpdateMix(dt);
}

TikoFoodGameBowlMixBase* TikoFoodGameBowl::Layer(const std::string& id) const {
    const auto it = _contents.find(id);
    return it == _contents.end() ? nullptr : it->second;
}

bool TikoFoodGameBowl::ShowMix(const std::string& id, float duration) {
    TikoFoodGameBowlMixBase* mix = Layer(id);
    if (!mix || mix->IsDone.Value()) return false;
    // Started once only: a second start would count the layer twice towards the bowl being full.
    if (std::find(_doneContents.begin(), _doneContents.end(), mix) != _doneContents.end()) return false;
    // Recorded before Mix, so a layer that finishes inside that call already counts as started in
    // CheckAllDone.
    _doneContents.push_back(mix);
    mix->Mix(duration);
    return true;
}

void TikoFoodGameBowl::CheckAllDone() {
    if (_mixDoneRaised || !IsDone()) return;
    for (auto& [id, mix] : _contents)
        if (!mix->IsDone.Value()) return;
    // Set before the event, so a handler that calls CheckAllDone again cannot raise it twice.
    _mixDoneRaised = true;
    OnMixDone();
}

}  // namespace Tiko::Food
