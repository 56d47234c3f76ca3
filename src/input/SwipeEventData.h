#pragma once

#include "platform/base/Math.h"

namespace Velto::UI {

enum class SwipeAxis { Horizontal = 0, Vertical = 1 };

/// One drag step of a swipe, in screen pixels (origin bottom left, y up).
struct SwipeEventData {
    Platform::Vec2 Delta;
    Platform::Vec2 Pos;

    SwipeEventData() = default;
    SwipeEventData(Platform::Vec2 delta, Platform::Vec2 pos) : Delta(delta), Pos(pos) {}

    /// A tie goes to vertical, so a still pointer reads as vertical too.
    SwipeAxis Axis() const {
        const float ax = Delta.x < 0 ? -Delta.x : Delta.x;
        const float ay = Delta.y < 0 ? -Delta.y : Delta.y;
        return ax > ay ? SwipeAxis::Horizontal : SwipeAxis::Vertical;
    }
    /// Right is +1; on the vertical axis the screen's y grows upward, so up is -1 and down +1, the
    /// order in which lists and pages read.
    int Direction() const {
        if (Axis() == SwipeAxis::Horizontal) return Sign(Delta.x);
        return -Sign(Delta.y);
    }

  private:
    static int Sign(float v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
};

}  // namespace Velto::UI
