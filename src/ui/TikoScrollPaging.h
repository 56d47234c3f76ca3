#pragma once

#include <algorithm>
#include <cmath>

#include "platform/base/Math.h"

namespace Tiko {

/// The maths of a strip of pages along one axis, shared by the HUD's strips and the food strips:
/// where each page lies and which page a drag turns to. Vertical pages run downwards.
struct TikoScrollPaging {
    enum class Direction { Horizontal = 0, Vertical = 1 };

    Direction direction = Direction::Horizontal;

    /// +1 across, -1 down: turning to the next page moves the pages the opposite way along y.
    int Multiplier() const { return direction == Direction::Horizontal ? 1 : -1; }
    float Along(Platform::Vec2 v) const { return direction == Direction::Horizontal ? v.x : v.y; }
    /// The part of delta along the axis.
    Platform::Vec2 OnAxis(Platform::Vec2 delta) const {
        return direction == Direction::Horizontal ? Platform::Vec2{delta.x, 0} : Platform::Vec2{0, delta.y};
    }
    /// Where page sits, from the strip's origin, while current is the page shown: size apart.
    Platform::Vec2 PageOffset(int page, int current, float size) const {
        const float along = static_cast<float>(page - current) * size;
        return direction == Direction::Horizontal ? Platform::Vec2{along, 0} : Platform::Vec2{0, -along};
    }
    /// The page a drag of dragged (from where it began) settles on: one page on, against the drag,
    /// once it goes further than minDelta along the axis, and never past the first or the last page.
    int PageAfterDrag(int current, Platform::Vec2 dragged, float minDelta, int pageCount) const {
        const float d = Along(dragged);
        int step = 0;
        if (std::abs(d) > minDelta) step = (d > 0 ? -1 : 1) * Multiplier();
        return std::clamp(current + step, 0, std::max(pageCount - 1, 0));
    }
};

}  // namespace Tiko
