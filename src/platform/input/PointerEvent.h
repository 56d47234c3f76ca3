#pragma once

#include "platform/base/Math.h"

namespace Platform {

class Node;

/// One pointer event as the event system delivers it. Positions are screen pixels, origin bottom left.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position;
    Vec2 delta;          // movement since this pointer's previous event
    Vec2 pressPosition;  // where the pointer went down
    bool dragging = false;
    Node* pressed = nullptr;  // the node that took the press, if any
};

enum class PointerEventType { Down = 0, Up = 1, Exit = 2, Click = 3, BeginDrag = 4, Drag = 5, EndDrag = 6 };

// Components receive pointer events by implementing these. The event system delivers each event to
// the nearest node, from the hit node up through its parents, that has a handler for it.
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& e) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEvent& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& e) = 0;
};

}  // namespace Platform
