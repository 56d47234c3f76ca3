#pragma once

#include "platform/scene/Component.h"

namespace Tiko {

/// Scales a UI rect uniformly, once at start, to the largest size that fits its parent rect with a
/// margin of `offset` canvas units.
class TikoFitToParent : public Platform::Component {
  public:
    float offset = 10;

  protected:
    void Started() override;
};

}  // namespace Tiko
