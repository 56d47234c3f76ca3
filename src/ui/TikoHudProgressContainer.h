#pragma once

#include <string_view>
#include <vector>

#include "core/Event.h"
#include "core/VObservable.h"
#include "platform/scene/Component.h"
#include "platform/scene/NodeTemplate.h"
#include "ui/SpriteModel.h"

namespace Tiko {

class TikoHudProgress;

/// A set of progress buttons, one per picture, filled by id; done once every button is complete.
class TikoHudProgressContainer : public Platform::Component {
  public:
    /// Told true whenever a button completes while all of them are complete.
    Velto::VObservable<bool> IsDone{false};
    /// Every completion of a button, also a repeated one, with its model.
    Velto::Event<const SpriteModel&> OnItemComplete;

    /// Builds one button; its root carries a TikoHudProgress.
    Platform::NodeTemplate progressTemplate;

    /// Makes one empty button per model, in order, under this node.
    void InitContainer(const std::vector<SpriteModel>& models);
    /// Fills the first button whose id matches (ignoring case and surrounding spaces); false when none
    /// does. Once everything is done, true without filling anything.
    bool Fill(std::string_view id, float amount);
    void UpdateContainer(float dt);
    /// Every button is complete.
    bool AllDone() const;

    const std::vector<TikoHudProgress*>& Buttons() const { return _progressBtns; }

  private:
    std::vector<TikoHudProgress*> _progressBtns;
    std::vector<Velto::ScopedSubscription> _completeSubs;
};

}  // namespace Tiko
