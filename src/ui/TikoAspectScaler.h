#pragma once

#include "platform/scene/Component.h"

namespace Tiko {

/// Scales a UI rect by how much wider it is than the layout it was drawn for, once at start, so art
/// laid out for one phone keeps its proportions on wider screens.
class TikoAspectScaler : public Platform::Component {
  public:
    float referenceWidth = 1136;

  protected:
    void Started() override;
};

}  // namespace Tiko
