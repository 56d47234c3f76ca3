#pragma once

#include <vector>

#include "platform/input/Event.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Component.h"

namespace Platform {

/// Raises OnClick for a completed click while interactable.
class Button : public Component, public IPointerClickHandler {
  public:
    bool interactable = true;
    Event<> OnClick;

    void OnPointerClick(const PointerEvent& e) override;
};

/// A per-node table from pointer event type to callbacks, for code that hooks events onto a node it
/// does not own a component of.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerExitHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  public:
    struct Entry {
        PointerEventType eventID;
        Event<const PointerEvent&> callback;
    };
    std::vector<Entry> triggers;

    /// The entry for a type, or nullptr.
    Entry* Find(PointerEventType type);
    Entry& Add(PointerEventType type);
    bool Handles(PointerEventType type) const;

    void OnPointerDown(const PointerEvent& e) override { Raise(PointerEventType::Down, e); }
    void OnPointerUp(const PointerEvent& e) override { Raise(PointerEventType::Up, e); }
    void OnPointerExit(const PointerEvent& e) override { Raise(PointerEventType::Exit, e); }
    void OnPointerClick(const PointerEvent& e) override { Raise(PointerEventType::Click, e); }
    void OnBeginDrag(const PointerEvent& e) override { Raise(PointerEventType::BeginDrag, e); }
    void OnDrag(const PointerEvent& e) override { Raise(PointerEventType::Drag, e); }
    void OnEndDrag(const PointerEvent& e) override { Raise(PointerEventType::EndDrag, e); }

  private:
    void Raise(PointerEventType type, const PointerEvent& e);
};

}  // namespace Platform
