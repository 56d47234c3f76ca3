#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/FifoQueue.h"
#include "core/VPickableList.h"
#include "food/IGameElement.h"
#include "platform/base/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/NodeTemplate.h"

namespace Platform {
class Node;
class SpriteRenderer;
}  // namespace Platform
namespace Velto::Audio {
class VSfxManager;
}

namespace Tiko::Food {

class TikoFoodGameToppingTargetItem;

/// The area of the food that takes toppings. A topping let go inside it becomes a placed item the
/// player can carry around again; carried outside, the item falls into the trash and waits in a pool
/// for the next topping. There is no limit on the number of toppings: games that want one keep it.
class TikoFoodGameToppingTarget : public Platform::Component, public IGameElement {
  public:
    /// An item starts falling into the trash.
    Velto::Event<TikoFoodGameToppingTargetItem&> OnStartTrash;

    /// The accepting area: what shows of any of them. A renderer that is hidden takes nothing: a
    /// topping let go there would hang in the air.
    std::vector<Platform::SpriteRenderer*> boundRenderers;
    /// The outline of what each bound picture shows, in its node's local units (those of its picture's
    /// local rectangle, round the pivot); empty: the whole picture.
    std::vector<Platform::Vec2> boundOutline;
    /// The shortest time between two adding sounds, so that a shower of toppings does not rattle.
    float addSfxInterval = 0.09f;
    /// Built under this node for every new placed topping; carries the item, a sprite renderer and a
    /// box collider.
    Platform::NodeTemplate templateItem;
    /// Trashed items fall to its height.
    Platform::Node* trashPos = nullptr;
    float durationTrash = 1;
    std::string sfxTrash;
    std::string sfxDragStart;
    std::string sfxDragEnd;
    /// Played one after the other, a topping each, starting over after the last.
    std::vector<std::string> addToppingSfxs;

    TikoFoodGameController* GameController() const { return _gameController; }
    /// Placed items, oldest first; items on their way to the trash are still among them.
    const std::vector<TikoFoodGameToppingTargetItem*>& Items() const { return _items; }
    int ItemCount() const { return static_cast<int>(_items.size()); }
    /// Trashed items waiting to be used again.
    std::size_t PoolCount() const { return _pool.size(); }
    bool IsActive() const { return _isActive; }

    void PreInitGameElement(TikoFoodGameController& gc) override { (void)gc; }
    /// Takes the sound player and sets the placing sounds up in turn.
    void InitGameElement(TikoFoodGameController& gc) override;
    /// Advances the trash fall of every placed item that has one.
    void UpdateGameElement(float dt) override;

    /// Whether a world point lies in the accepting area.
    bool Contains(Platform::Vec2 pos) const;
    /// Whether a world point lies on what this bound renderer shows.
    bool Covers(const Platform::SpriteRenderer& r, Platform::Vec2 pos) const;
    /// The renderer's picture at its world position.
    bool TryAddTopping(const Platform::SpriteRenderer& topping, float rotation);
    /// False, and silent, when pos is outside the area or there is no picture to place.
    bool TryAddTopping(std::shared_ptr<const Platform::Sprite> sprite, Platform::Vec2 pos, float rotation);
    /// Places a topping with a pooled item, or a new one when the pool is empty; nullptr when the
    /// template makes no item.
    TikoFoodGameToppingTargetItem* AddTopping(std::shared_ptr<const Platform::Sprite> spr, Platform::Vec2 pos,
                                              float rotation);
    /// A topping that missed the food: shown at pos, it falls away out of sight and is pooled again;
    /// it never counts as placed once it has gone.
    void Spill(std::shared_ptr<const Platform::Sprite> spr, Platform::Vec2 pos, float rotation);
    /// Freezes (or thaws) every placed topping; toppings placed meanwhile follow suit.
    void Activate(bool flag);
    /// Takes a fallen item off the placed ones into the pool. An item that is not placed here is left
    /// alone, so none is ever pooled twice.
    void OnTrashed(TikoFoodGameToppingTargetItem& item);

  private:
    TikoFoodGameToppingTargetItem* NewItem();
    TikoFoodGameToppingTargetItem* TakeItem();

    TikoFoodGameController* _gameController = nullptr;
    std::vector<TikoFoodGameToppingTargetItem*> _items;
    Velto::FifoQueue<TikoFoodGameToppingTargetItem*> _pool;
    Velto::Audio::VSfxManager* _sfx = nullptr;
    Velto::Generic::VPickableList<std::string> _sfxIds;
    bool _isActive = true;
    float _sinceSfx = 1e9f;

    Velto::ScopedSubscription _onStartTrash;
    std::vector<Velto::ScopedSubscription> _itemHooks;
};

}  // namespace Tiko::Food
