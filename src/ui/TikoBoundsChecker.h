#pragma once

#include "platform/base/Math.h"

namespace Platform {
class Camera;
}

namespace Tiko {

/// Tells whether a world box has left the camera's view, and on which side.
class TikoBoundsChecker {
  public:
    struct Status {
        /// -1 beyond the low edge, 1 beyond the high edge, 0 inside.
        int OutOfScreenX = 0;
        int OutOfScreenY = 0;
        bool IsOutOfScreenX() const { return OutOfScreenX != 0; }
        bool IsOutOfScreenY() const { return OutOfScreenY != 0; }
    };

    /// offset shifts the box before the test. A box past the high edge reports 1 even when it also
    /// reaches past the low one.
    static Status CheckBounds(const Platform::Bounds& bounds, Platform::Vec2 offset,
                              const Platform::Camera& camera);
};

}  // namespace Tiko
