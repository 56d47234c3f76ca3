/*
 * Carries a container through a single pour: drag, release, flight to the ghost's pose, tilt,
 * flow, flight out, done. Drag events drive the first part; Pour then chains one motion's end to
 * the next up to OnPourBegin. There a subclass takes over and has to end in OnPourDone or
 * ForceDone, since the base version does nothing. _isPoured shuts out further drags and pours from
 * the release on, while IsDone turns true only in ForceDone.
 */
#include "food/TikoFoodGamePourableBase.h"

#include "audio/VSfxManager.h"
#include "core/Assert.h"
#include "core/Configured.h"
#include "food/TikoFoodGameController.h"
#include "input/VDraggable.h"
#include "input/VParticleObject.h"
#include "input/VParticlePool.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "tween/Timing.h"

namespace Tiko::Food {

using Platform::Vec2;

// Looked up on demand as well, so a scene may disable the container before the controller starts.
Velto::TwoDee::VDraggable* TikoFoodGamePourableBase::DragHandler() const {
    return _dragHandler ? _dragHandler : GetComponent<Velto::TwoDee::VDraggable>();
}

// False when the node has no VDraggable, in which case SetDisabled changes nothing either.
bool TikoFoodGamePourableBase::Disabled() const {
    const Velto::TwoDee::VDraggable* handler = DragHandler();
    return handler && handler->Disabled;
}

void TikoFoodGamePourableBase::SetDisabled(bool disabled) {
    if (Velto::TwoDee::VDraggable* handler = DragHandler()) handler->Disabled = disabled;
}

void TikoFoodGamePourableBase::SetAlpha(Platform::SpriteRenderer* renderer, float alpha) {
    if (renderer) renderer->color.a = alpha;
}

void TikoFoodGamePourableBase::InitGameElement(TikoFoodGameController& gc) {
    TikoFoodGameElementBase::InitGameElement(gc);
    _sortingGroup = GetComponent<Platform::SortingGroup>();
    if (VELTO_CONFIGURED(pourDestination)) pourDestination->GetNode().SetActive(false);
    _dragHandler = GetComponent<Velto::TwoDee::VDraggable>();
    Velto::Assert::Present(_dragHandler, &GetNode(), "a pourable needs a VDraggable");
    // Without a handler no drag is followed, but Pour and ForceDone can still be called from code.
    if (!_dragHandler) return;
    _dragHandler->InitDraggable(gc.renderCamera);
    _onDragStart = _dragHandler->OnDragStart += [this](const Platform::PointerEvent&) {
        // A second finger starting its own drag on the same container changes nothing.
        if (_isPoured || _isDragged) return;
        _isDragged = true;
        if (_sortingGroup) _sortingGroup->SetEnabled(true);
        if (pourDestination) {
            SetAlpha(pourDestination, 0.5f);
            pourDestination->GetNode().SetActive(true);
        }
    };
    _onDragging = _dragHandler->OnDragging += [this](Vec2 pos) {
        if (_isPoured) return;
        const Platform::Vec3 cur = GetNode().Position();
        GetNode().SetPosition({pos.x, pos.y, cur.z});
    };
    _onDragEnd = _dragHandler->OnDragEnd += [this](const Platform::PointerEvent&) {
        _isDragged = false;
        Pour();
    };
}

void TikoFoodGamePourableBase::Pour() {
    if (_isPoured || IsDone.Value()) return;
    // Set before the flight starts, so drag events that arrive during it neither move the
    // container nor pour a second time.
    _isPoured = true;
    SetDisabled(true);
    if (pourDestination) {
        SetAlpha(pourDestination, 0);
        pourDestination->GetNode().SetActive(false);
    }
    // The ghost is hidden by now but still supplies the pose. Without one the container pours
    // where it was let go, and its tilt equals its present angle.
    const Vec2 to = pourDestination ? pourDestination->GetNode().Position().XY() : GetNode().Position().XY();
    Move(to, MoveData(pourMoveDuration, [this] {
             if (_sortingGroup) _sortingGroup->SetEnabled(false);
             Platform::Node* target = pourTarget ? pourTarget : &GetNode();
             const float from = target->LocalRotation();
             const float tilt = pourDestination ? pourDestination->GetNode().Rotation() : from;
             Lerp(
                 from, tilt, Velto::Tween::Timing(pourMoveDuration),
                 [target](float degrees) { target->SetLocalRotation(degrees); },
                 [this] {
                     if (_sfx) _sfx->PlaySound(sfxStartPour);
                     // The effect is kept so that ForceDone can release it when the container
                     // leaves.
                     if (_particlePool && pourParticlePos)
                         _particleObj = _particlePool->Activate(pourParticle, pourParticlePos->Position());
                     OnPourStart();
                     // A listener may have finished the container already.
                     if (!IsDone.Value()) OnPourBegin();
                 });
         }));
}

void TikoFoodGamePourableBase::OnPourDone(bool resetRotation) {
    // The node that tilted is the one to turn back, whether or not it is the container's own.
    Platform::Node* target = pourTarget ? pourTarget : &GetNode();
    const float r = target->LocalRotation();
    // ForceDone is virtual, so a subclass gets to clear its own motions at the end of the flight.
    MoveData data(pourMoveDuration, [this] { ForceDone(); });
    // Scales the angle held at the start down to zero: from 60 degrees, t = 0.25 gives 45 and t =
    // 1 gives 0.
    if (resetRotation) data.OnProgress = [target, r](float t) { target->SetLocalRotation(r * (1 - t)); };
    // Without donePos the target is the present position, so the container finishes where it
    // stands.
    const Vec2 to = donePos ? donePos->Position().XY() : GetNode().Position().XY();
    Move(to, std::move(data));
}

void TikoFoodGamePourableBase::ForceDone() {
    // May come at any stage, even before a drag, so it sets the poured flag itself and a later
    // release cannot start a pour.
    _isPoured = true;
    SetDisabled(true);
    StopMotions();
    if (_particleObj) {
        _particleObj->Release();
        _particleObj = nullptr;
    }
    GetNode().SetActive(false);
    // Told last, so listeners find the container already hidden and its effect released. A
    // repeated call does the cleanup again but does not report again.
    if (!IsDone.Value()) IsDone.Next(true);
}

}  // namespace Tiko::Food
