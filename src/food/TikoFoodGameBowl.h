#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/Event.h"
#include "food/TikoFoodGameElementBase.h"

namespace Tiko::Food {

class TikoFoodGameBowlMixBase;

/// The bowl: shows the layer of each poured ingredient and tells when every layer is in.
class TikoFoodGameBowl : public TikoFoodGameElementBase {
  public:
    /// Raised once, when every layer has been started and is fully shown.
    Velto::Event<> OnMixDone;

    /// Every layer has been started.
    bool IsDone() const { return _doneContents.size() == _contents.size(); }

    /// Base first; takes in every layer under the bowl, inactive ones too.
    void InitGameElement(TikoFoodGameController& gc) override;
    /// Base first, then every layer.
    void UpdateGameElement(float dt) override;

    /// Starts the layer of id; false when there is none or it was started already.
    bool ShowMix(const std::string& id, float duration);
    void CheckAllDone();

    TikoFoodGameBowlMixBase* Layer(const std::string& id) const;
    const std::vector<TikoFoodGameBowlMixBase*>& StartedLayers() const { return _doneContents; }

  private:
    std::map<std::string, TikoFoodGameBowlMixBase*> _contents;
    std::vector<TikoFoodGameBowlMixBase*> _doneContents;
    std::vector<Velto::ScopedSubscription> _subscriptions;
    bool _mixDoneRaised = false;
};

}  // namespace Tiko::Food
