#pragma once

#include <functional>

#include "core/Event.h"
#include "platform/input/PointerEvent.h"
#include "platform/ui/Button.h"

namespace Velto::UI::EventHookExt {

/// Hooks callback onto the trigger's entry for eventType, making the entry when the trigger has none.
/// Callbacks cannot be compared, so the caller's slot stands for "this callback": whatever the slot
/// held is unhooked first, which keeps a re-hooked callback from being listed twice.
void AddEventTriggerListener(Platform::EventTrigger& trigger, Platform::PointerEventType eventType,
                             ScopedSubscription& slot,
                             std::function<void(const Platform::PointerEvent&)> callback);

}  // namespace Velto::UI::EventHookExt
