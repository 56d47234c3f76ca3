/*
 * Turns the pointer events of a node into taps, swipes and presses. The constructor finds or adds
 * the event trigger; each Set method hooks one group of events and returns the handler so that
 * calls can be chained, and a group that was not asked for reports nothing. Two flags link the
 * handlers: m_isSwiping, set from the start to the end of a drag, holds back taps, and m_onDown,
 * set from down to up, lets UpdateHandler count the press.
 */
#include "input/CGestureHandler.h"

#include "input/EventHookExt.h"

namespace Velto::UI {

using Platform::PointerEvent;
using Platform::PointerEventType;

CGestureHandler::CGestureHandler(Platform::Node& node) {
    m_eventTrigger = node.GetComponent<Platform::EventTrigger>();
    if (!m_eventTrigger) m_eventTrigger = &node.AddComponent<Platform::EventTrigger>();
}

CGestureHandler& CGestureHandler::SetTappable() {
    // The hooked lambdas capture this, so the handler must stay at its address while the hooks are
    // live.
    EventHookExt::AddEventTriggerListener(*m_eventTrigger, PointerEventType::Click, _hookClick,
                                          [this](const PointerEvent& e) { OnClick(e); });
    return *this;
}

CGestureHandler& CGestureHandler::SetDraggable() {
    EventHookExt::AddEventTriggerListener(*m_eventTrigger, PointerEventType::BeginDrag, _hookBeginDrag,
                                          [this](const PointerEvent& e) { OnBeginDrag(e); });
    EventHookExt::AddEventTriggerListener(*m_eventTrigger, PointerEventType::Drag, _hookDrag,
                                          [this](const PointerEvent& e) { OnDragging(e); });
    EventHookExt::AddEventTriggerListener(*m_eventTrigger, PointerEventType::EndDrag, _hookEndDrag,
                                          [this](const PointerEvent& e) { OnEndDrag(e); });
    return *this;
}

CGestureHandler& CGestureHandler::SetPressable() {
    EventHookExt::AddEventTriggerListener(*m_eventTrigger, PointerEventType::Up, _hookUp,
                                          [this](const PointerEvent& e) { OnPointerUp(e); });
    EventHookExt::AddEventTriggerListener(*m_eventTrigger, PointerEventType::Down, _hookDown,
                                          [this](const PointerEvent& e) { OnPointerDown(e); });
    return *this;
}

void CGestureHandler::UpdateHandler(float dt) {
    if (!m_onDown) return;
    // Updates of 0.1, 0.1 and 0.3 during a press add 0.5 to the time passed to _onEndPress. A drag
    // does not stop the count, since presses and swipes are tracked apart.
    m_pressTime += dt;
    _onPressing(dt);
}

void CGestureHandler::OnClick(const PointerEvent& e) {
    // A finger that swiped must not also tap whatever it lifted over.
    if (m_isSwiping) return;
    _onTap(e.position);
}

void CGestureHandler::OnBeginDrag(const PointerEvent& e) {
    m_isSwiping = true;
    _onStartSwipe(SwipeEventData(e.delta, e.position));
}

void CGestureHandler::OnDragging(const PointerEvent& e) {
    _onSwiping(SwipeEventData(e.delta, e.position));
}

void CGestureHandler::OnEndDrag(const PointerEvent& e) {
    _onEndSwipe(SwipeEventData(e.delta, e.position));
    // Cleared after the callback, so a click that arrives before this point is still dropped by
    // OnClick, while a later one counts as a tap.
    m_isSwiping = false;
}

void CGestureHandler::OnPointerDown(const PointerEvent&) {
    m_onDown = true;
    _onStartPress();
}

void CGestureHandler::OnPointerUp(const PointerEvent&) {
    m_onDown = false;
    if (!_onEndPress) return;
    _onEndPress(m_pressTime);
    m_pressTime = 0;
}

}  // namespace Velto::UI
