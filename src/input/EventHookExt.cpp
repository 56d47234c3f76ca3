/*
 * Finds or makes the trigger's entry for an event type and hangs the callback on it.
 */
#include "input/EventHookExt.h"

#include <utility>

namespace Velto::UI::EventHookExt {

void AddEventTriggerListener(Platform::EventTrigger& trigger, Platform::PointerEventType eventType,
                             ScopedSubscription& slot,
                             std::function<void(const Platform::PointerEvent&)> callback) {
    slot.Reset();
    Platform::EventTrigger::Entry* entry = trigger.Find(eventType);
    if (!entry) entry = &trigger.Add(eventType);
    // Keeping the subscription in the slot is what lets the next call with that slot take this
    // callback off.
    slot = entry->callback += std::move(callback);
}

}  // namespace Velto::UI::EventHookExt
