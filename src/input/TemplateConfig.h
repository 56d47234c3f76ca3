#pragma once

#include <string>

#include "platform/scene/NodeTemplate.h"

namespace Velto::TwoDee {

/// One effect of a particle pool: what to copy, the id game code asks for, and how it grows.
struct TemplateConfig {
    /// Builds one copy of the effect; its root node carries the particle system.
    Platform::NodeTemplate particleTemplate;
    std::string id;
    /// Copies made at scene start, and again each time the id runs dry when cloneWhenEmpty is set.
    int initCount = 1;
    /// When every copy is busy, make initCount more instead of refusing the request.
    bool cloneWhenEmpty = false;
};

}  // namespace Velto::TwoDee
