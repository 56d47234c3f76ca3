#pragma once

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Platform {

class Camera;

enum class CanvasRenderMode {
    ScreenSpaceOverlay = 0,  // canvas units map to screen pixels, drawn over the world
    ScreenSpaceCamera = 1,   // the canvas fills the view of worldCamera at planeDistance
};

/// The root of a UI tree. Keeps its own rect the size of the screen (divided by the scaler's factor)
/// and places itself so that its children's world positions are screen pixels (overlay) or world
/// units in front of the camera.
class Canvas : public Component {
  public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Camera* worldCamera = nullptr;
    float planeDistance = 10;
    int sortingOrder = 0;  // higher draws later and is hit first

    float ScaleFactor() const;
    /// Re-reads the screen and the scaler; called every frame and whenever the layout is asked for.
    void Refresh();
    const Camera* EffectiveCamera() const;

  protected:
    void Created() override;
    void Update(float dt) override;
};

}  // namespace Platform
