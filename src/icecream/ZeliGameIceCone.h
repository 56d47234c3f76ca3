#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/RangeData.h"
#include "core/VObservable.h"
#include "food/TikoFoodGameElementBase.h"
#include "icecream/ZeliGameController.h"
#include "platform/base/Math.h"
#include "platform/render/Sprite.h"

namespace Platform {
class Node;
class SpriteRenderer;
}  // namespace Platform
namespace Tiko::Food {
class TikoFoodGameToppingTarget;
}

namespace Tiko::IceCream {

class ZeliGameIceCream;

/// The cone of the decorate page: its picture, a fixed stack of scoop slots (a full stack lets the
/// bottom scoop go for each new flavour), syrups poured on the scoops and sprinkles placed on the
/// topping target, up to a limit.
class ZeliGameIceCone : public Tiko::Food::TikoFoodGameElementBase {
  public:
    using ToppingModel = ZeliGameController::ToppingModel;

    /// Becomes true once, when a sprinkle goes past the limit.
    Velto::VObservable<bool> IsToppingExceeded{false};
    /// A scoop is on its way; new scoops are refused meanwhile.
    bool IsStacking = false;

    // --- configured
    Platform::SpriteRenderer* srCone = nullptr;
    std::string resourcePrefixCone;
    std::string resourcePrefixCream;
    std::string resourcePrefixToppings;
    /// Folder of the swirls a mix of two flavours that is no recipe shows over its first flavour.
    std::string resourcePrefixSwirl;
    /// Where a new scoop starts its flight; its x is the stack's.
    Platform::Node* startAddPos = nullptr;
    /// Where the bottom scoop goes when the stack is full; at the bottom slot's height.
    Platform::Node* removePos = nullptr;
    Tiko::Food::TikoFoodGameToppingTarget* toppingTarget = nullptr;
    /// Rotation of a placed sprinkle, degrees (the ends are taken into 0..1000, so a range about 0
    /// reads for instance 340..380).
    Velto::RangeData toppingRotation{0, 0};
    std::string sfxAddCream;
    std::string sfxAddedCream;
    std::string sfxAddSyrup;
    std::int32_t maxToppingCount = 50;
    /// Sorting order under the bottom scoop: slot i draws at sortingOrderCream + 2 (i + 1), its syrup
    /// one above.
    int sortingOrderCream = 0;

    int StackedCreamCount() const { return _curCreamIdx; }
    int ToppingCount() const { return _toppingCount; }
    const std::vector<ZeliGameIceCream*>& Creams() const { return _creams; }

    /// Base first; then finds and hides the slots and follows the controller's choices.
    void InitGameElement(Tiko::Food::TikoFoodGameController& gc) override;
    /// Base first, then every slot's flight.
    void UpdateGameElement(float dt) override;

    /// A scoop of flavour id on top; a full stack lets its bottom scoop go. Dropped while a scoop flies.
    void StackCream(const std::string& id);
    /// Flies slot creamIdx from fromPos to height posIdx of the stack, showing spr with swirl over it
    /// (a spr of none keeps the pictures), then runs onDone.
    void AddCream(std::shared_ptr<const Platform::Sprite> spr, Platform::Vec2 fromPos, int creamIdx,
                  int posIdx, std::function<void()> onDone,
                  std::shared_ptr<const Platform::Sprite> swirl = nullptr);
    void AddSyrup(const ToppingModel& tm);
    void AddTopping(const ToppingModel& tm);
    std::shared_ptr<const Platform::Sprite> GetSprite(const std::string& prefix, const std::string& id) const;

  private:
    struct Scoop {
        std::shared_ptr<const Platform::Sprite> cream;
        std::shared_ptr<const Platform::Sprite> swirl;
    };
    void CycleStack(Scoop scoop);
    void ReturnRemovedOnTop(const Scoop& scoop);
    void ApplySortingOrders();
    void PlaySfx(const std::string& name) const;

    ZeliGameController* _controller = nullptr;
    std::vector<ZeliGameIceCream*> _creams;
    int _curCreamIdx = 0;
    std::map<std::string, std::function<void(const ToppingModel&)>> _toppingHandlers;
    int _toppingCount = 0;

    Velto::ScopedSubscription _onCone;
    Velto::ScopedSubscription _onIceCream;
    Velto::ScopedSubscription _onTopping;
};

}  // namespace Tiko::IceCream
