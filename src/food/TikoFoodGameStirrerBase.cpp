/*
 * Turns drags on a tool into the stirring of a target mix. InitGameElement hooks up three drag
 * events: the start asks the mix to start and then raises OnStartStir, movement goes to
 * SetDragPos, and the end stops the mix and takes over its done state. _isDragged blocks further
 * starts until a drag end clears it.
 */
#include "food/TikoFoodGameStirrerBase.h"

#include "core/Assert.h"
#include "core/Configured.h"
#include "food/TikoFoodGameController.h"
#include "food/TikoFoodGameStirableBase.h"
#include "input/VDraggable.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

// Falls back to a lookup so that IsDisabled and SetIsDisabled also work before InitGameElement has
// stored the handler.
Velto::TwoDee::VDraggable* TikoFoodGameStirrerBase::DragHandler() const {
    return _dragHandler ? _dragHandler : GetComponent<Velto::TwoDee::VDraggable>();
}

bool TikoFoodGameStirrerBase::IsDisabled() const {
    const Velto::TwoDee::VDraggable* handler = DragHandler();
    return handler && handler->Disabled;
}

void TikoFoodGameStirrerBase::SetIsDisabled(bool disabled) {
    if (Velto::TwoDee::VDraggable* handler = DragHandler()) handler->Disabled = disabled;
}

void TikoFoodGameStirrerBase::InitGameElement(TikoFoodGameController& gc) {
    TikoFoodGameElementBase::InitGameElement(gc);
    _dragHandler = GetComponent<Velto::TwoDee::VDraggable>();
    Velto::Assert::Present(_dragHandler, &GetNode(), "a stirrer needs a VDraggable");
    if (!_dragHandler) return;
    _dragHandler->InitDraggable(gc.renderCamera);
    _onDragStart = _dragHandler->OnDragStart += [this](const Platform::PointerEvent&) {
        // A second finger starting its own drag on the tool is not a new stir.
        if (_isDragged) return;
        _isDragged = true;
        if (VELTO_CONFIGURED(stirTarget)) stirTarget->StirStart();
        OnStartStir();
    };
    _onDragging = _dragHandler->OnDragging += [this](Platform::Vec2 pos) {
        // Once the stirrer is done, the tool no longer follows the finger.
        if (!IsDone.Value()) SetDragPos(pos);
    };
    // The handler lets go at any drag end, so the stir ends with it.
    _onDragEnd = _dragHandler->OnDragEnd += [this](const Platform::PointerEvent&) {
        _isDragged = false;
        VELTO_REQUIRE(stirTarget);
        stirTarget->StirStop();
        // Read after StirStop, so a mix that an override completes while stopping still counts. An
        // unfinished mix leaves the tool ready for another drag.
        if (stirTarget->IsDone.Value() && !IsDone.Value()) IsDone.Next(true);
    };
}

void TikoFoodGameStirrerBase::ForceDone() {
    // The mix goes first, so that it is already done when the tool's own subscribers are told.
    if (VELTO_CONFIGURED(stirTarget)) stirTarget->ForceDone();
    IsDone.Next(true);
}

}  // namespace Tiko::Food
