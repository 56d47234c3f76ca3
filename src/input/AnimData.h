#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/RangeData.h"
#include "platform/render/Sprite.h"

namespace Velto::Generic {

/// One frame-by-frame animation: its frames, how long each shows, pauses, and how it repeats.
struct AnimData {
    std::string id;
    std::vector<std::shared_ptr<const Platform::Sprite>> sprites;
    RangeData duration{0.1f};  // seconds per frame, drawn once per Play
    RangeData delay{0.0f};     // pause before the start and after every pass; none when max <= 0
    int loop = 0;              // < 0 forever; 0 one pass ending on the last frame; n > 0: n + 1 passes
    bool pingPong = false;

    bool LoopForever() const { return loop < 0; }
    bool ShouldLoop() const { return loop != 0; }
};

}  // namespace Velto::Generic
