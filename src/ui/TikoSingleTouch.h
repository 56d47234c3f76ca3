#pragma once

#include <optional>

#include "platform/input/PointerEvent.h"

namespace Tiko {

/// The finger a dragged widget follows. Children often rest a second finger or a palm on the glass;
/// without this, a second finger on the same strip would restart its drag from its own position and
/// the pages would jump under the first.
class TikoSingleTouch {
  public:
    /// True when this press takes the widget: nobody holds it, or the finger that held it has left the
    /// glass without the widget hearing of it (it was hidden at the time).
    bool Take(const Platform::PointerEvent& e);
    bool Owns(const Platform::PointerEvent& e) const { return _pointerId && *_pointerId == e.pointerId; }
    void Release() { _pointerId.reset(); }

  private:
    std::optional<int> _pointerId;
};

}  // namespace Tiko
