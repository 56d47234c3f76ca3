/*
 * Places a sprite at a viewport point converted to world space, shifted by a share of its own
 * size.
 */
#include "ui/TikoSRAnchorToCamera.h"

#include "core/Configured.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko {

void TikoSRAnchorToCamera::Started() {
    Align();
}

void TikoSRAnchorToCamera::Align() {
    VELTO_REQUIRE(renderCamera);
    if (!_renderer) _renderer = GetComponent<Platform::SpriteRenderer>();
    if (!_renderer) return;
    Platform::Node& node = _renderer->GetNode();
    const Platform::Vec3 size = _renderer->WorldBounds().Size();
    const Platform::Vec3 anchor = renderCamera->ViewportToWorldPoint({screenAnchor.x, screenAnchor.y, 1});
    const float z = node.Position().z;
    // With the anchor at x = -5, a width of 2 and sizeAnchor.x of 0.5, the sprite lands at x = -4.
    // Its depth is kept.
    node.SetPosition({anchor.x + size.x * sizeAnchor.x, anchor.y + size.y * sizeAnchor.y, z});
}

}  // namespace Tiko
