/*
 * Turns one finger's pointer events into page drags, page snaps and item taps. Init collects the
 * pages and Refresh measures _size, which Snap needs to place them. OnPointerDown claims _touch,
 * and the later handlers ignore events it does not own. An undragged touch ends in OnPointerUp; a
 * drag moves the pages directly and ends in OnEndDrag, which chooses the page and snaps to it.
 */
#include "food/TikoFoodGameScrollSnap.h"

#include <cstddef>

#include "audio/VSfxManager.h"
#include "core/Configured.h"
#include "core/SpriteExt.h"
#include "food/TikoFoodGameController.h"
#include "food/TikoFoodGameScrollItemGroup.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

namespace {

constexpr float kSnapDuration = 0.3f;

}  // namespace

void TikoFoodGameScrollSnap::InitGameElement(TikoFoodGameController& gc) {
    TikoFoodGameElementBase::InitGameElement(gc);
    Init(gc);
}

void TikoFoodGameScrollSnap::UpdateGameElement(float dt) {
    TikoFoodGameElementBase::UpdateGameElement(dt);
    for (std::size_t i = 0; i < _groups.size(); ++i) _groups[i]->UpdateGroup(dt);
}

void TikoFoodGameScrollSnap::Init(TikoFoodGameController& gc) {
    _groups = GetNode().GetComponentsInChildren<TikoFoodGameScrollItemGroup>();
    for (std::size_t i = 0; i < _groups.size(); ++i) _groups[i]->InitGroup(gc, static_cast<int>(i));
    Refresh();
}

void TikoFoodGameScrollSnap::Refresh() {
    VELTO_REQUIRE(boundRenderer);
    _size = pageSize > 0 ? pageSize : Paging().Along(Velto::SpriteExt::Size(*boundRenderer));
    for (std::size_t i = 0; i < _groups.size(); ++i) {
        // Page 0 counts as the current one here: with _size 4, page 2 lies 8 units along the axis.
        const Platform::Vec2 at = Paging().PageOffset(static_cast<int>(i), 0, _size);
        Platform::Node& node = _groups[i]->GetNode();
        node.SetLocalPosition({at.x, at.y, node.LocalPosition().z});
    }
}

void TikoFoodGameScrollSnap::Show(bool flag, float duration, std::function<void()> onDone) {
    if (GetNode().ActiveSelf() == flag) return;
    if (flag) GetNode().SetActive(true);
    const Platform::Vec2 target = flag ? showPos : _initPos;
    // Hiding must wait for the callback, or the glide out would not be seen; onDone follows
    // SetActive and so finds the flag in its final state.
    Move(target, MoveData(duration, [this, flag, onDone = std::move(onDone)] {
             GetNode().SetActive(flag);
             if (onDone) onDone();
         }));
}

TikoFoodGameScrollSnap& TikoFoodGameScrollSnap::SetScrollIdx(int idx) {
    // SetPrev on the first page asks for -1 and SetNext on the last for the page count; both stop
    // here, without a snap or a sound.
    if (idx < 0 || idx >= static_cast<int>(_groups.size())) return *this;
    _curScrollIdx = idx;
    Snap();
    return *this;
}

void TikoFoodGameScrollSnap::Snap() {
    // With _curScrollIdx 1, page 1 goes to the origin and pages 0 and 2 one _size to either side
    // of it.
    for (std::size_t i = 0; i < _groups.size(); ++i)
        _groups[i]->SnapTo(Paging().PageOffset(static_cast<int>(i), _curScrollIdx, _size), kSnapDuration);
    if (_sfx) _sfx->PlaySound(sfxChangeGroup);
}

void TikoFoodGameScrollSnap::Drag(Platform::Vec2 delta) {
    const Platform::Vec2 step = Paging().OnAxis(delta);
    for (TikoFoodGameScrollItemGroup* group : _groups) {
        Platform::Node& node = group->GetNode();
        node.SetPosition(node.Position() + Platform::Vec3{step.x, step.y, 0});
    }
}

bool TikoFoodGameScrollSnap::ToWorld(const Platform::PointerEvent& e, Platform::Vec2& out) const {
    const Platform::Camera* camera = _gc ? _gc->renderCamera : nullptr;
    if (!camera) return false;
    out = camera->ScreenToWorldPoint({e.position.x, e.position.y, 0}).XY();
    return true;
}

void TikoFoodGameScrollSnap::ClearDrag() {
    _isDragging = false;
    _initDragPos = _prevDragPos = {0, 0};
}

void TikoFoodGameScrollSnap::OnPointerDown(const Platform::PointerEvent& e) {
    Platform::Vec2 point;
    // The position is worked out first, so a press that cannot be placed in the world does not
    // claim the touch.
    if (!ToWorld(e, point) || !_touch.Take(e)) return;
    // Only a drag whose end never reached us (the strip was hidden meanwhile) leaves anything here.
    ClearDrag();
    for (std::size_t i = 0; i < _groups.size(); ++i)
        if (_groups[i]->OnPress(point)) break;
}

void TikoFoodGameScrollSnap::OnPointerUp(const Platform::PointerEvent& e) {
    if (!_touch.Owns(e)) return;
    // By index: a tap may make the game rebuild the strip.
    for (std::size_t i = 0; i < _groups.size(); ++i) _groups[i]->OnUnfocus(_isDragging);
    // During a drag the touch stays owned, because OnEndDrag checks ownership before it snaps the
    // pages.
    if (!_isDragging) _touch.Release();
}

void TikoFoodGameScrollSnap::OnBeginDrag(const Platform::PointerEvent& e) {
    Platform::Vec2 point;
    if (!_touch.Owns(e) || !ToWorld(e, point)) return;
    _isDragging = true;
    // Measured from where the drag began, not from the press, so movement before that does not
    // count towards minDeltaToSnap.
    _initDragPos = _prevDragPos = point;
}

void TikoFoodGameScrollSnap::OnDrag(const Platform::PointerEvent& e) {
    Platform::Vec2 point;
    if (!_touch.Owns(e) || !_isDragging || !ToWorld(e, point)) return;
    Drag(point - _prevDragPos);
    _prevDragPos = point;
}

void TikoFoodGameScrollSnap::OnEndDrag(const Platform::PointerEvent& e) {
    if (!_touch.Owns(e)) return;
    // Released ahead of the early return below, so a drag without a usable position still frees
    // the strip for the next touch.
    _touch.Release();
    Platform::Vec2 point;
    if (!_isDragging || !ToWorld(e, point)) {
        ClearDrag();
        return;
    }
    if (!_groups.empty())
        _curScrollIdx = Paging().PageAfterDrag(_curScrollIdx, point - _initDragPos, minDeltaToSnap,
                                               static_cast<int>(_groups.size()));
    // Needed even when the page stays the same, since dragging has moved the pages off their
    // places.
    Snap();
    ClearDrag();
}

}  // namespace Tiko::Food
