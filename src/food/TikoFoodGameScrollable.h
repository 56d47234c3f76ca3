#pragma once

#include "platform/scene/Component.h"

namespace Tiko::Food {

/// Marks a node as part of a food strip, for code that needs to tell strip pieces apart.
class TikoFoodGameScrollable : public Platform::Component {};

}  // namespace Tiko::Food
