#pragma once

#include "platform/input/Event.h"

namespace Velto {

/// The one multicast callback type of the framework: every On... member is one of these.
template <class... Args>
using Event = Platform::Event<Args...>;
using Platform::ScopedSubscription;
using Platform::Subscription;

}  // namespace Velto
