#pragma once

#include "platform/scene/Component.h"

namespace Tiko {

/// A marker for the panda that stands by the cross-promotion panel; it has no behaviour of its own.
class TikoPandaMoreGames : public Platform::Component {};

}  // namespace Tiko
