#pragma once

#include "platform/scene/NodeTemplate.h"

namespace Scenes {

/// The links file's reader; it comes before every system that reads links.
Platform::NodeTemplate LinksTemplate();
/// The review prompt.
Platform::NodeTemplate ReviewSystemTemplate();
/// The promotion model's download, configured from the links (no server: no request at all).
Platform::NodeTemplate ServerSystemTemplate();
/// The cover that asks for an upright screen to be turned sideways, above everything else.
Platform::NodeTemplate TurnSidewaysTemplate();

}  // namespace Scenes
