/*
 * Connects a drag handler to a food object: the handler's start, move and end events pass through
 * its ExecOnEnabled and come out as the object's own events, with moves also repositioning the
 * node. Disabling acts on the handler and the collider together.
 */
#include "food/TikoFoodGameDraggable.h"

#include "core/Assert.h"
#include "food/TikoFoodGameController.h"
#include "input/VDraggable.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

// Looked up on demand as well, so a scene may disable the object before the controller starts.
Velto::TwoDee::VDraggable* TikoFoodGameDraggable::DragHandler() const {
    return _dragHandler ? _dragHandler : GetComponent<Velto::TwoDee::VDraggable>();
}

Platform::BoxCollider2D* TikoFoodGameDraggable::Collider() const {
    return _collider ? _collider : GetComponent<Platform::BoxCollider2D>();
}

bool TikoFoodGameDraggable::Disabled() const {
    const Velto::TwoDee::VDraggable* handler = DragHandler();
    // An object without a handler counts as enabled.
    return handler && handler->Disabled;
}

void TikoFoodGameDraggable::SetDisabled(bool disabled) {
    if (Velto::TwoDee::VDraggable* handler = DragHandler()) handler->Disabled = disabled;
    // Either part may be missing; the other is still switched.
    if (Platform::BoxCollider2D* collider = Collider()) collider->SetEnabled(!disabled);
}

void TikoFoodGameDraggable::InitGameElement(TikoFoodGameController& gc) {
    TikoFoodGameElementBase::InitGameElement(gc);
    _dragHandler = GetComponent<Velto::TwoDee::VDraggable>();
    _collider = GetComponent<Platform::BoxCollider2D>();
    Velto::Assert::Present(_dragHandler, &GetNode(), "a draggable food object needs a VDraggable");
    Velto::Assert::Present(_collider, &GetNode(), "a draggable food object needs a box collider");
    // Without a handler there is nothing to subscribe to, so the object never moves with the
    // finger; a missing collider does not stop the setup.
    if (!_dragHandler) return;
    _dragHandler->InitDraggable(gc.renderCamera);
    // The subscriptions live in scoped members, so these callbacks, which capture this, end with
    // the object.
    _onStart = _dragHandler->OnDragStart +=
        [this](const Platform::PointerEvent&) { _dragHandler->ExecOnEnabled([this] { OnStartDrag(); }); };
    _onDragging = _dragHandler->OnDragging += [this](Platform::Vec2 pos) {
        _dragHandler->ExecOnEnabled([this, pos] {
            const Platform::Vec3 cur = GetNode().Position();
            // Only x and y follow the finger; keeping z preserves the node's depth.
            GetNode().SetPosition({pos.x, pos.y, cur.z});
            OnDragging();
        });
    };
    _onEnd = _dragHandler->OnDragEnd +=
        [this](const Platform::PointerEvent&) { _dragHandler->ExecOnEnabled([this] { OnFinishDrag(); }); };
}

}  // namespace Tiko::Food
