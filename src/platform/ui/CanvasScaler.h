#pragma once

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Platform {

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

/// Scales a canvas so that a layout made for referenceResolution fits other screens.
class CanvasScaler : public Component {
  public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1136, 640};
    float matchWidthOrHeight = 0;  // 0: follow the width, 1: follow the height, between: blend
    float scaleFactor = 1;         // for ConstantPixelSize

    float ComputeScale(float screenWidth, float screenHeight) const;
};

}  // namespace Platform
