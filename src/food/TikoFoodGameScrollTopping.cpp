/*
 * Runs a strip of toppings that scrolls sideways and lets one be pulled out upwards.
 * InitGameElement connects the drag events to the OnStrip handlers and builds the items. A drag
 * begins as a scroll and becomes a pull once the finger has risen far enough from a topping.
 * Scrolling, snapping and clamping all work on parentItem's world x. Show and Hide only start a
 * slide; UpdateGameElement advances it and calls its onDone.
 */
#include "food/TikoFoodGameScrollTopping.h"

#include <cstddef>
#include <string>
#include <utility>

#include "audio/VSfxManager.h"
#include "core/Assert.h"
#include "core/Configured.h"
#include "core/NodeExt.h"
#include "food/TikoFoodGameController.h"
#include "food/TikoFoodGameScrollToppingData.h"
#include "food/TikoFoodGameScrollToppingItem.h"
#include "food/TikoFoodSystem.h"
#include "platform/io/PathJoin.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

using Platform::Vec2;

namespace {

constexpr float kMoveDuration = 0.5f;
constexpr float kSnapDuration = 0.2f;
// The content comes in from the right when the strip is shown.
constexpr float kShowContentX = 5;

}  // namespace

void TikoFoodGameScrollTopping::InitGameElement(TikoFoodGameController& gc) {
    InitDraggable(gc.renderCamera);
    Disabled = true;
    _sfx = gc.Sfx();
    _onStart = OnDragStart += [this](const Platform::PointerEvent& e) { OnStripDragStart(e); };
    _onDragging = OnDragging += [this](Vec2 pos) { OnStripDragging(pos); };
    _onEnd = OnDragEnd += [this](const Platform::PointerEvent&) { OnStripDragEnd(); };
    // A drag cut short by disabling never reaches OnDragEnd, but always loses the focus.
    _onUnfocus = OnUnfocus += [this](bool) {
        // Once OnStripDragEnd has run, _draggingItem is null and this does nothing; otherwise the
        // topping goes back without being placed.
        CancelPull();
        ClearTouch();
    };

    std::optional<TikoFoodGameScrollToppingData> data;
    if (TikoFoodSystem* system = gc.System(); system && system->SelectedFood) {
        data =
            TikoFoodGameScrollToppingData::Load(Platform::JoinPath({resourcePrefix, *system->SelectedFood}));
    }
    Velto::Assert::Present(data, &GetNode(), "the topping strip has no toppings for the selected food");
    if (data && parentItem && templateItem) {
        for (std::size_t i = 0; i < data->models.size(); ++i) {
            Platform::Node& node = templateItem.Instantiate(*parentItem);
            auto* item = node.GetComponent<TikoFoodGameScrollToppingItem>();
            Velto::Assert::Present(item, &GetNode(), "the topping strip's template has no item");
            // The same template serves all models, so the first failure ends the loop, after
            // removing the node just built.
            if (!item) {
                Platform::Node::Destroy(&node);
                break;
            }
            auto& model = data->models[i];
            item->InitItem(std::move(model.sprThumb), std::move(model.sprContents));
            const Platform::Vec3 p = node.Position();
            // With startPosX -3 and spacing 1.5, the third topping lands at world x 0.
            node.SetPosition({startPosX + static_cast<float>(i) * spacing, p.y, p.z});
            _items.push_back(item);
        }
    }
    if (VELTO_CONFIGURED(draggedItem)) draggedItem->GetNode().SetActive(false);
    // Hide returns to this point, so the strip must still stand at its hidden place when it is
    // initialised.
    _initPos = GetNode().Position().XY();
}

void TikoFoodGameScrollTopping::UpdateGameElement(float dt) {
    (void)_twSnap.Step([dt](Snap& s) {
        s.tw.Run(dt);
        return !s.tw.IsPlaying();
    });
    // Called after Step has returned, so a callback that starts another Move fills the slot when
    // Step is through with it.
    if (auto done = _bezier.Step([dt](Slide& s) { return !s.curve.Update(dt); }); done && done->onDone)
        done->onDone();
    for (std::size_t i = 0; i < _items.size(); ++i) _items[i]->UpdateItem(dt);
}

void TikoFoodGameScrollTopping::Show(Vec2 to, std::function<void()> onDone) {
    // A finger that was still down when the strip went inactive never told it that it left.
    if (IsFocus.Value()) SetUnfocus(true);
    _isDragged = false;
    Disabled = false;
    GetNode().SetActive(true);
    SetContentX(kShowContentX);
    // Two stages: the strip slides in for half a second, then the content snaps to 0. onDone is
    // called as that snap starts, not when it ends.
    Move(to, [this, onDone = std::move(onDone)] {
        SnapContentTo(0);
        if (onDone) onDone();
    });
}

void TikoFoodGameScrollTopping::Hide(std::function<void()> onDone) {
    Disabled = true;
    // Whichever comes second, this call or the one in the unfocus handler, finds _draggingItem
    // null and returns.
    CancelPull();
    Move(_initPos, [this, onDone = std::move(onDone)] {
        GetNode().SetActive(false);
        if (onDone) onDone();
    });
}

void TikoFoodGameScrollTopping::Move(Vec2 to, std::function<void()> onDone) {
    const Vec2 from = GetNode().Position().XY();
    // A tenth of the way plus a fixed (1, 2): from (0, 0) to (10, 0) the control point is (2, 2),
    // which bends the path upwards near its start.
    const Vec2 control = from + (to - from) * 0.1f + Vec2{1, 2};
    Slide& slide = _bezier.Emplace(from, to, control, kMoveDuration);
    slide.onDone = std::move(onDone);
    // The check keeps a slide that a later Move has replaced from still writing the position.
    slide.curve.Cur += [this, &slide](Vec2 p) {
        if (_bezier.IsCurrent(slide)) Velto::TransformExt::SetPos(GetNode(), p);
    };
}

void TikoFoodGameScrollTopping::SnapContentTo(float to) {
    Snap& snap = _twSnap.Emplace(ContentX(), to, kSnapDuration);
    snap.tw.OnLerp += [this, &snap](float x) {
        if (_twSnap.IsCurrent(snap)) SetContentX(x);
    };
}

void TikoFoodGameScrollTopping::TryClampContent() {
    const float x = ContentX();
    const int count = static_cast<int>(_items.size());
    // The lowest allowed scroll: 8 toppings with 6 visible and spacing 1 give -2, so content at -3
    // snaps to -2 and content at 0.5 to 0. When all toppings fit, the only resting place is 0.
    const float m = count > visibleItemCount ? -spacing * static_cast<float>(count - visibleItemCount) : 0.0f;
    if (x > 0)
        SnapContentTo(0);
    else if (x < m)
        SnapContentTo(m);
}

void TikoFoodGameScrollTopping::OnStripDragStart(const Platform::PointerEvent& e) {
    // A snap still running would keep setting the content's x against the finger.
    _twSnap.Clear();
    const Vec2 point = _camera ? _camera->ScreenToWorldPoint({e.position.x, e.position.y, 0}).XY()
                               : Vec2{e.position.x, e.position.y};
    _initDragPos = _prevDragPos = point;
    _focusedItem = nullptr;
    // The topping under the finger is only remembered here; whether it is pulled or scrolled along
    // is decided while dragging.
    for (TikoFoodGameScrollToppingItem* item : _items)
        if (item->ShouldFocus(point)) {
            _focusedItem = item;
            break;
        }
}

void TikoFoodGameScrollTopping::OnStripDragging(Vec2 pos) {
    _hasDragged = true;
    // With yOffsetToRelease 1.5, a drag begun at y 2 pulls the topping once the finger is above
    // 3.5, however far it has gone sideways. A drag that began beside the toppings can only
    // scroll.
    if (!_draggingItem && _focusedItem && pos.y - _initDragPos.y > yOffsetToRelease) {
        _draggingItem = _focusedItem;
        _draggingItem->GetNode().SetActive(false);
        if (draggedItem) {
            draggedItem->sprite = _draggingItem->SpriteImg();
            draggedItem->GetNode().SetActive(true);
        }
        if (_sfx) _sfx->PlaySound(sfxItemStartDrag);
    }
    // From here on the drag stays a pull: lowering the finger again does not return to scrolling.
    if (_draggingItem) {
        if (draggedItem) Velto::TransformExt::SetPos(draggedItem->GetNode(), pos);
        return;
    }
    // Not limited here, so the content can be dragged past either end; TryClampContent brings it
    // back when the drag ends.
    SetContentX(ContentX() + pos.x - _prevDragPos.x);
    _prevDragPos = pos;
}

void TikoFoodGameScrollTopping::OnStripDragEnd() {
    // Taken off first: a receiver that hides the strip must not put the topping back a second time.
    TikoFoodGameScrollToppingItem* pulled = _draggingItem;
    _draggingItem = nullptr;
    if (pulled) {
        if (draggedItem) {
            // Raised while the picture is still active and at the finger, because the receiver
            // takes the place and the sprite from it.
            OnReleasedDraggedItem(*draggedItem);
            draggedItem->GetNode().SetActive(false);
        }
        // Needed with or without a draggedItem, since pulling switched the topping's own node off.
        pulled->Respawn();
    }
    ClearTouch();
    TryClampContent();
}

void TikoFoodGameScrollTopping::CancelPull() {
    if (!_draggingItem) return;
    // OnReleasedDraggedItem is not raised on this path, so the receiver places nothing.
    _draggingItem->GetNode().SetActive(true);
    _draggingItem = nullptr;
    if (VELTO_CONFIGURED(draggedItem)) draggedItem->GetNode().SetActive(false);
}

void TikoFoodGameScrollTopping::ClearTouch() {
    _focusedItem = nullptr;
    _hasDragged = false;
}

float TikoFoodGameScrollTopping::ContentX() const {
    // Without parentItem no items are built either, so TryClampContent compares 0 with 0 and
    // starts no snap.
    return parentItem ? parentItem->Position().x : 0.0f;
}

void TikoFoodGameScrollTopping::SetContentX(float x) {
    VELTO_REQUIRE(parentItem);
    const Platform::Vec3 p = parentItem->Position();
    parentItem->SetPosition({x, p.y, p.z});
}

}  // namespace Tiko::Food
