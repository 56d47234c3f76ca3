/*
 * Places toppings on the food and recycles the items that carry them. TryAddTopping tests the
 * point with Contains and Covers, then AddTopping takes an item from the pool or builds one and
 * lists it in _items. UpdateGameElement steps the listed items, and OnTrashed moves a fallen one
 * to _pool, where TakeItem finds it again. Spill uses the same items but lets them fall at once.
 */
#include "food/TikoFoodGameToppingTarget.h"

#include <algorithm>
#include <utility>

#include "audio/VSfxManager.h"
#include "core/Assert.h"
#include "core/SpriteExt.h"
#include "food/TikoFoodGameController.h"
#include "food/TikoFoodGameToppingTargetItem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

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
    _sinceSfx += dt;
    // A fall that ends takes its item off the list, so the index moves on only past items that stay.
    for (std::size_t i = 0; i < _items.size();) {
        TikoFoodGameToppingTargetItem* item = _items[i];
        item->UpdateTargetItem(dt);
        // With items A, B and C, when B leaves during its step, C slides to index 1 and is stepped
        // next instead of being skipped.
        if (i < _items.size() && _items[i] == item) ++i;
    }
}

bool TikoFoodGameToppingTarget::Contains(Platform::Vec2 pos) const {
    return std::any_of(boundRenderers.begin(), boundRenderers.end(),
                       [&](const Platform::SpriteRenderer* r) { return r && Covers(*r, pos); });
}

bool TikoFoodGameToppingTarget::Covers(const Platform::SpriteRenderer& r, Platform::Vec2 pos) const {
    if (!r.sprite || !r.IsActiveAndEnabled() || r.color.a <= 0) return false;
    // Testing in the node's local space lets the rectangle and outline stay as they are while the
    // node moves, turns or scales.
    const Platform::Vec3 local = r.GetNode().InverseTransformPoint({pos.x, pos.y, 0});
    const Platform::Rect rect = r.sprite->LocalRect();
    if (rect.width <= 0 || rect.height <= 0) return false;
    // A flipped picture shows its outline mirrored about its middle.
    Platform::Vec2 p = local.XY();
    // For a rectangle from x = -1 to 3 the middle is 1, so a point at 2 is tested at 0.
    if (r.flipX) p.x = 2 * rect.Center().x - p.x;
    if (r.flipY) p.y = 2 * rect.Center().y - p.y;
    if (!rect.Contains(p)) return false;
    if (boundOutline.size() < 3) return true;
    // Even-odd rule: a ray to the right crosses the outline an odd number of times from inside.
    bool inside = false;
    // j trails i by one and starts at the last point, so the outline closes without repeating its
    // first point.
    for (std::size_t i = 0, j = boundOutline.size() - 1; i < boundOutline.size(); j = i++) {
        const Platform::Vec2 a = boundOutline[i], b = boundOutline[j];
        // The first test passes only edges that straddle p.y, which keeps horizontal ones from
        // dividing by zero. For a = (2, 0), b = (4, 4) and p = (1, 2) the crossing lies at x = 3,
        // right of p, so inside flips.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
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

TikoFoodGameToppingTargetItem* TikoFoodGameToppingTarget::TakeItem() {
    if (_pool.empty()) return NewItem();
    TikoFoodGameToppingTargetItem* item = _pool.front();
    _pool.pop_front();
    return item;
}

TikoFoodGameToppingTargetItem* TikoFoodGameToppingTarget::AddTopping(
    std::shared_ptr<const Platform::Sprite> spr, Platform::Vec2 pos, float rotation) {
    TikoFoodGameToppingTargetItem* item = TakeItem();
    if (!item) return nullptr;
    // Inside the interval the sound is skipped, not postponed, and the list does not move on: at
    // 0.09 s, a topping placed 0.05 s after the last sound is silent.
    if (_sfx && _sinceSfx >= addSfxInterval) {
        _sinceSfx = 0;
        if (auto sfx = _sfxIds.Next()) _sfx->PlaySound(*sfx);
    }
    _items.push_back(item);
    item->OnSpawn(std::move(spr), pos, rotation);
    // Activate reaches only items already listed, so one placed while the target is frozen has to
    // be frozen here.
    if (!_isActive) item->Activate(false);
    return item;
}

TikoFoodGameToppingTargetItem* TikoFoodGameToppingTarget::NewItem() {
    if (!templateItem) return nullptr;
    Platform::Node& node = templateItem.Instantiate(GetNode());
    auto* item = node.GetComponent<TikoFoodGameToppingTargetItem>();
    Velto::Assert::Present(item, &GetNode(), "the topping template has no target item");
    // The node already exists at this point, so it is destroyed to leave no useless child behind.
    if (!item) {
        Platform::Node::Destroy(&node);
        return nullptr;
    }
    item->InitTargetItem(*this);
    // Hooked up once, when the item is built. A pooled item keeps its hooks, so using it again
    // does not double its sounds.
    _itemHooks.push_back(item->OnDragStart += [this](const Platform::PointerEvent&) {
        if (_sfx) _sfx->PlaySound(sfxDragStart);
    });
    _itemHooks.push_back(item->OnDragEnd += [this](const Platform::PointerEvent&) {
        if (_sfx) _sfx->PlaySound(sfxDragEnd);
    });
    return item;
}

void TikoFoodGameToppingTarget::Spill(std::shared_ptr<const Platform::Sprite> spr, Platform::Vec2 pos,
                                      float rotation) {
    if (!spr) return;
    TikoFoodGameToppingTargetItem* item = TakeItem();
    if (!item) return;
    // A spilled item must be listed too: UpdateGameElement steps its fall from _items, and
    // OnTrashed pools only what it finds there.
    _items.push_back(item);
    item->OnSpawn(std::move(spr), pos, rotation);
    item->FallAway();
}

void TikoFoodGameToppingTarget::Activate(bool flag) {
    _isActive = flag;
    for (TikoFoodGameToppingTargetItem* item : _items) item->Activate(flag);
}

void TikoFoodGameToppingTarget::OnTrashed(TikoFoodGameToppingTargetItem& item) {
    const auto it = std::find(_items.begin(), _items.end(), &item);
    if (it == _items.end()) return;
    // Erasing in place, rather than swapping with the last item, keeps Items oldest first.
    _items.erase(it);
    _pool.push_back(&item);
}

}  // namespace Tiko::Food
