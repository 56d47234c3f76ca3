#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "food/TikoFoodGameElementBase.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeTemplate.h"
#include "tween/MotionSlot.h"
#include "tween/VBezierCurve.h"

namespace Tiko::Food {

class TikoFoodGameFryingIngredBase;
class TikoFoodGameIngredGroup;

/// A frying pan with a tray of raw ingredients for the selected food variant: each ingredient the
/// finger lets go goes into the pan, and the pan reports when all are in.
class TikoFoodGameFryingPan : public TikoFoodGameElementBase {
  public:
    /// An ingredient was let go and is on its way into the pan.
    Velto::Event<TikoFoodGameFryingIngredBase&> OnIngredAdded;
    /// An ingredient has landed and every one is in the pan.
    Velto::Event<> OnIngredsDone;

    /// The tray's template is the one of `templates` at this prefix joined with the selected food.
    std::string resourcePrefix;
    /// The trays of each variant, by resource path ("kitchen/fry/breakfast").
    std::map<std::string, Platform::NodeTemplate> templates;
    Platform::Node* resourceParent = nullptr;
    std::string particleAddIngred;
    std::string sfxAddIngred;
    /// Takes in the pictures of the ingredients in the pan.
    TikoFoodGameIngredGroup* parentIngred = nullptr;
    /// Where the tray starts.
    Platform::Node* initRawIngredPos = nullptr;

    std::vector<TikoFoodGameFryingIngredBase*> IngredsInPan() const;
    bool AllIngredsInPan() const;
    const std::vector<TikoFoodGameFryingIngredBase*>& Ingreds() const { return _ingreds; }
    Platform::Node* RawIngredGroup() const { return _rawIngredGroup.Get(); }

    /// Base first; makes the tray at its start and drives its ingredients.
    void PreInitGameElement(TikoFoodGameController& gc) override;
    /// The base motions, then the tray's slide.
    void UpdateGameElement(float dt) override;

    /// Slides the tray in to the middle of the world.
    void OnReady(std::function<void()> onDone = {});
    /// Sends every ingredient still on the tray into the pan; once all have landed, hides them and
    /// raises onDone. With nothing left to send, nothing happens.
    void ForceDone(std::function<void()> onDone = {});

  private:
    struct TraySlide {
        TraySlide(Platform::Vec2 from, Platform::Vec2 to, Platform::Vec2 control, float duration)
            : curve(from, to, control, duration) {}
        Velto::Tween::VBezierCurve curve;
        std::function<void()> onDone;
    };

    void Send(TikoFoodGameFryingIngredBase& ingred, bool isForced);
    void OnLanded(bool isForced);

    Platform::NodeRef _rawIngredGroup;
    std::vector<TikoFoodGameFryingIngredBase*> _ingreds;
    std::vector<Velto::ScopedSubscription> _subscriptions;
    Velto::Tween::MotionSlot<TraySlide> _traySlide;
    std::optional<std::function<void()>> _onForceDone;
};

}  // namespace Tiko::Food
