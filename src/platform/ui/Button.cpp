/*
 * Passes pointer events on to callbacks. A button raises its click only while it is interactable
 * and active; a trigger runs, in table order, the entries whose type matches.
 */
#include "platform/ui/Button.h"

namespace Platform {

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable && IsActiveAndEnabled()) OnClick();
}

EventTrigger::Entry* EventTrigger::Find(PointerEventType type) {
    for (auto& e : triggers)
        if (e.eventID == type) return &e;
    return nullptr;
}

// Appends without looking for an existing entry, so one type can have several; Find returns the
// first.
EventTrigger::Entry& EventTrigger::Add(PointerEventType type) {
    triggers.push_back(Entry{type, {}});
    return triggers.back();
}

bool EventTrigger::Handles(PointerEventType type) const {
    for (auto& e : triggers)
        if (e.eventID == type) return true;
    return false;
}

void EventTrigger::Raise(PointerEventType type, const PointerEvent& e) {
    // Index loop: a callback may add entries.
    for (std::size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == type) triggers[i].callback(e);
}

}  // namespace Platform
