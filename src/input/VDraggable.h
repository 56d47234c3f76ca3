#pragma once

#include "core/Event.h"
#include "core/VObservable.h"
#include "platform/base/Math.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Component.h"

namespace Platform {
class Camera;
}

namespace Velto::TwoDee {

/// A piece the finger can pick up and move. It never moves its node: owners follow OnDragging.
///
/// States: idle, focused (pressed), dragged (focused and the event system has started a drag). A plain
/// press ends with OnUnfocus(false) on release; a drag ends with OnDragEnd then OnUnfocus(true).
/// The piece belongs to the finger that drags it: while it does, other fingers on it change nothing,
/// and a finger that merely rests on it never takes it away.
class VDraggable : public Platform::Component,
                   public Platform::IPointerDownHandler,
                   public Platform::IPointerUpHandler,
                   public Platform::IBeginDragHandler,
                   public Platform::IDragHandler,
                   public Platform::IEndDragHandler {
  public:
    /// While true, pointer events are ignored; the end of a drag still clears focus.
    bool Disabled = false;
    VObservable<bool> IsFocus{false};

    Event<const Platform::PointerEvent&> OnDragStart;
    /// The finger's world position plus offset.
    Event<Platform::Vec2> OnDragging;
    Event<const Platform::PointerEvent&> OnDragEnd;
    /// True when the focus ended a drag, false when it ended a plain press.
    Event<bool> OnUnfocus;

    /// World units added to every reported position, so a piece can sit above the finger that
    /// would otherwise hide it.
    Platform::Vec2 offset{0, 0};

    VDraggable& InitDraggable(const Platform::Camera* camera);

    void SetFocus();
    void SetUnfocus(bool isDragged);
    void SetDragPos(const Platform::PointerEvent& e);

    template <class F>
    void ExecOnEnabled(F&& callback) {
        if (!Disabled) callback();
    }
    template <class F>
    void ExecOnEnabledAndFocus(F&& callback) {
        if (!Disabled && IsFocus.Value()) callback();
    }

    void OnPointerDown(const Platform::PointerEvent& e) override;
    void OnPointerUp(const Platform::PointerEvent& e) override;
    void OnBeginDrag(const Platform::PointerEvent& e) override;
    void OnDrag(const Platform::PointerEvent& e) override;
    void OnEndDrag(const Platform::PointerEvent& e) override;

  protected:
    /// A piece hidden under a finger hears nothing more from it: it lets go quietly, so it is free
    /// again when it comes back.
    void Deactivated() override;

    /// Whether the event comes from the finger that drags the piece (any finger while none does). The
    /// event system already keeps other fingers' drags away; this keeps their presses and releases out.
    bool IsHolder(const Platform::PointerEvent& e) const { return _holder < 0 || e.pointerId == _holder; }

    const Platform::Camera* _camera = nullptr;
    bool _isDragged = false;
    int _holder = -1;
};

}  // namespace Velto::TwoDee
