/*
 * Places toppings on an area of the food and recycles their items. TryAddTopping checks the
 * picture and the position, then AddTopping takes an item from the pool or builds one, lists it
 * and spawns it. UpdateGameElement advances the listed items, and a finished fall comes back
 * through OnTrashed, which moves the item from the list to the pool. InitGameElement has to run
 * before toppings are added, since new items read the controller from here.
 */
#include "food/TikoFoodGameToppingTarget.h"

#include <algorithm>
#include <utility>

#include "audio/VSfxManager.h"
#include "core/Assert.h"
#include "core/SpriteExt.h"
#include "food/TikoFoodGameController.h"
#include "food/TikoFoodGameToppingTargetItem.h"
#include "platform/Node.h"
#include "platform/SpriteRenderer.h"

namespace Tiko::Food {

void TikoFoodGameToppingTarget::InitGameElement(TikoFoodGameController& gc) {
    _gameController = &gc;
    _sfx = gc.Sfx();
    _sfxIds = Velto::Generic::VPickableList<std::string>(addToppingSfxs);
    _onStartTrash = OnStartTrash += [this](TikoFoodGameToppingTargetItem&) {
        if (_sfx) _sfx->PlaySound(sfxTrash);
    };
}

void TikoFoodGameToppingTarget::UpdateGameElement(float dt) {
    // A fall that ends takes its item off the list, so the index moves on only past items that stay.
    for (std::size_t i = 0; i < _items.size();) {
        TikoFoodGameToppingTargetItem* item = _items[i];
        item->UpdateTargetItem(dt);
        // With A, B and C listed and B leaving at index 1, C slides into index 1 and is still
        // updated in this pass. The size check covers the last item leaving.
        if (i < _items.size() && _items[i] == item) ++i;
    }
}

bool TikoFoodGameToppingTarget::Contains(Platform::Vec2 pos) const {
    return Velto::SpriteExt::Contains(boundRenderers, pos, false);
}

bool TikoFoodGameToppingTarget::TryAddTopping(const Platform::SpriteRenderer& topping, float rotation) {
    return TryAddTopping(topping.sprite, topping.GetNode().Position().XY(), rotation);
}

bool TikoFoodGameToppingTarget::TryAddTopping(std::shared_ptr<const Platform::Sprite> sprite,
                                              Platform::Vec2 pos, float rotation) {
    // A missing picture would place an invisible item that still catches touches.
    if (!sprite || !Contains(pos)) return false;
    return AddTopping(std::move(sprite), pos, rotation) != nullptr;
}

TikoFoodGameToppingTargetItem* TikoFoodGameToppingTarget::AddTopping(
    std::shared_ptr<const Platform::Sprite> spr, Platform::Vec2 pos, float rotation) {
    TikoFoodGameToppingTargetItem* item = nullptr;
    if (!_pool.empty()) {
        item = _pool.front();
        _pool.pop_front();
    } else {
        item = NewItem();
        if (!item) return nullptr;
    }
    if (_sfx)
        if (auto sfx = _sfxIds.Next()) _sfx->PlaySound(*sfx);
    // Listed before OnSpawn, which takes its sorting order from ItemCount: with two items placed,
    // the third gets order 3 and lies on top.
    _items.push_back(item);
    item->OnSpawn(std::move(spr), pos, rotation);
    // Has to follow OnSpawn, which enables the collider and clears Disabled even while the target
    // is frozen.
    if (!_isActive) item->Activate(false);
    return item;
}

TikoFoodGameToppingTargetItem* TikoFoodGameToppingTarget::NewItem() {
    if (!templateItem) return nullptr;
    Platform::Node& node = templateItem.Instantiate(GetNode());
    auto* item = node.GetComponent<TikoFoodGameToppingTargetItem>();
    Velto::Assert::Null(item, &GetNode(), "the topping template has no target item");
    if (!item) {
        // The instance already hangs under this node, so it is removed rather than left behind
        // without an item.
        Platform::Node::Destroy(&node);
        return nullptr;
    }
    item->InitTargetItem(*this);
    // Hooked once when the item is built, not at each placing; a reused item would otherwise play
    // its sounds several times.
    _itemHooks.push_back(item->OnDragStart += [this](const Platform::PointerEvent&) {
        if (_sfx) _sfx->PlaySound(sfxDragStart);
    });
    _itemHooks.push_back(item->OnDragEnd += [this](const Platform::PointerEvent&) {
        if (_sfx) _sfx->PlaySound(sfxDragEnd);
    });
    return item;
}

void TikoFoodGameToppingTarget::Activate(bool flag) {
    _isActive = flag;
    for (TikoFoodGameToppingTargetItem* item : _items) item->Activate(flag);
}

void TikoFoodGameToppingTarget::OnTrashed(TikoFoodGameToppingTargetItem& item) {
    const auto it = std::find(_items.begin(), _items.end(), &item);
    if (it == _items.end()) return;
    _items.erase(it);
    _pool.push_back(&item);
}

}  // namespace Tiko::Food
