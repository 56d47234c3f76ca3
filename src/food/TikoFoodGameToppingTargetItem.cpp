#include "food/TikoFoodGameToppingTargetItem.h"

#include <utility>

#include "core/Assert.h"
#include "core/MathExtensions.h"
#include "core/NodeExt.h"
#include "food/TikoFoodGameController.h"
#include "food/TikoFoodGameToppingTarget.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

void TikoFoodGameToppingTargetItem::InitTargetItem(TikoFoodGameToppingTarget& controller) {
    TikoFoodGameController* gc = controller.GameController();
    InitDraggable(gc ? gc->renderCamera : nullptr);
    _controller = &controller;
    _renderer = GetComponent<Platform::SpriteRenderer>();
    _collider = GetComponent<Platform::BoxCollider2D>();
    Velto::Assert::Present(_renderer, &GetNode(), "a placed topping needs a sprite renderer");
    Velto::Assert::Present(_collider, &GetNode(), "a placed topping needs a box collider");
    _onStart = OnDragStart += [this](const Platform::PointerEvent&) {
        _drop.Clear();
        if (_renderer) _renderer->sortingOrder = _controller->ItemCount() + 1;
    };
    _onDragging = OnDragging += [this](Platform::Vec2 pos) { Velto::TransformExt::SetPos(GetNode(), pos); };
    _onEnd = OnDragEnd += [this](const Platform::PointerEvent&) { PutDown(); };
    // Frozen while carried, the item never hears the drag end; it must not stay raised or hang
    // beside the food.
    _onUnfocus = OnUnfocus += [this](bool isDragged) {
        if (isDragged && Disabled && !IsTrashing()) PutDown();
    };
}

void TikoFoodGameToppingTargetItem::PutDown() {
    if (_renderer) _renderer->sortingOrder = _controller->ItemCount();
    if (!_controller->Contains(GetNode().Position().XY())) Trash();
}

void TikoFoodGameToppingTargetItem::OnSpawn(std::shared_ptr<const Platform::Sprite> s, Platform::Vec2 pos,
                                            float rotation) {
    GetNode().SetActive(true);
    // Pooled while a finger held it (its node went inactive under the finger), it would still think
    // that finger holds it.
    if (IsFocus.Value()) SetUnfocus(true);
    _isDragged = false;
    Disabled = false;
    // A pooled item may have been frozen when it went.
    if (_collider) _collider->SetEnabled(true);
    if (_renderer) {
        _renderer->sprite = std::move(s);
        _renderer->sortingOrder = _controller ? _controller->ItemCount() : 0;
    }
    _drop.Clear();
    Velto::TransformExt::SetPos(GetNode(), pos);
    GetNode().SetRotation(rotation);
}

void TikoFoodGameToppingTargetItem::Activate(bool flag) {
    if (_collider) _collider->SetEnabled(flag);
    Disabled = !flag || IsTrashing();
}

void TikoFoodGameToppingTargetItem::StartFall(Platform::Vec2 to, Platform::Vec2 bend, float seconds) {
    Disabled = true;
    _drop.Clear();
    const Platform::Vec2 from = GetNode().Position().XY();
    const Platform::Vec2 control = from + (to - from) * 0.1f + bend;
    Fall& fall = _bezier.Emplace(from, to, control, seconds);
    fall.Cur += [this, &fall](Platform::Vec2 p) {
        if (_bezier.IsCurrent(fall)) Velto::TransformExt::SetPos(GetNode(), p);
    };
}

void TikoFoodGameToppingTargetItem::Trash() {
    if (IsTrashing() || !_controller) return;
    const Platform::Vec2 from = GetNode().Position().XY();
    const Platform::Node* trashPos = _controller->trashPos;
    // The path is laid before anyone hears of the trashing, so a listener cannot trash it twice.
    StartFall({from.x, trashPos ? trashPos->Position().y : from.y}, {1, 2}, _controller->durationTrash);
    _controller->OnStartTrash(*this);
}

void TikoFoodGameToppingTargetItem::FallAway() {
    if (IsTrashing() || !_controller) return;
    if (_collider) _collider->SetEnabled(false);
    const Platform::Vec2 from = GetNode().Position().XY();
    const Platform::Node* trashPos = _controller->trashPos;
    // Each at its own pace, so a handful spilled at once comes down as a shower, not as a row.
    const float pace = Velto::FloatExt::Random(0.45f, 0.85f);
    StartFall({from.x, trashPos ? trashPos->Position().y : from.y}, {0, 0},
              _controller->durationTrash * pace);
}

void TikoFoodGameToppingTargetItem::DropFrom(Platform::Vec2 from, float seconds) {
    if (IsTrashing() || seconds <= 0) return;
    const Platform::Vec2 to = GetNode().Position().XY();
    Fall& drop = _drop.Emplace(from, to, (from + to) * 0.5f, seconds);
    drop.Cur += [this, &drop](Platform::Vec2 p) {
        if (_drop.IsCurrent(drop)) Velto::TransformExt::SetPos(GetNode(), p);
    };
    Velto::TransformExt::SetPos(GetNode(), from);
}

void TikoFoodGameToppingTargetItem::UpdateTargetItem(float dt) {
    _drop.Step([dt](Fall& f) { return !f.Update(dt); });
    auto done = _bezier.Step([this, dt](Fall& f) {
        const bool running = f.Update(dt);
        GetNode().SetLocalRotation(GetNode().LocalRotation() + dt);
        return !running;
    });
    if (!done) return;
    GetNode().SetActive(false);
    _controller->OnTrashed(*this);
}

}  // namespace Tiko::Food
