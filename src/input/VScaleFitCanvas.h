#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace Velto::TwoDee {

/// Gives a world-space root the scale of a canvas, once at creation, so content laid out for the
/// canvas keeps its size when it is shown in the world.
class VScaleFitCanvas : public Platform::Component {
  public:
    Platform::NodeRef canvasObject;
    Platform::NodeRef rootObject;

    /// rootObject takes canvasObject's local scale.
    void ReScale();

  protected:
    void Created() override;
};

}  // namespace Velto::TwoDee
