/*
 * Scales a sprite evenly until it covers an orthographic camera's view, cropping whatever sticks
 * out.
 */
#include "ui/TikoSRFitToCamera.h"

#include <algorithm>

#include "core/Configured.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko {

void TikoSRFitToCamera::Started() {
    Fit();
}

void TikoSRFitToCamera::Fit() {
    VELTO_REQUIRE(renderCamera);
    if (!_renderer) _renderer = GetComponent<Platform::SpriteRenderer>();
    if (!_renderer) return;
    Platform::Node& node = _renderer->GetNode();
    // Measured at scale 1, so fitting twice gives the same result.
    node.SetLocalScale({1, 1, 1});
    const float viewHeight = 2 * renderCamera->orthographicSize;
    const float viewWidth = viewHeight * renderCamera->Aspect();
    const Platform::Vec3 size = _renderer->WorldBounds().Size();
    // An empty sprite would divide by zero, so it stays at scale 1.
    if (size.x <= 0 || size.y <= 0) return;
    // The larger ratio covers both sides: a 16 by 9 view and a 4 by 3 sprite give max(4, 3) = 4,
    // so 16 by 12.
    const float scale = std::max(viewWidth / size.x, viewHeight / size.y);
    node.SetLocalScale({scale, scale, 1});
}

}  // namespace Tiko
