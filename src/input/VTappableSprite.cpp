/*
 * Judges a release by mapping its screen point into the world and testing it against the sprite's
 * bounds; without a renderer or camera it counts as outside.
 */
#include "input/VTappableSprite.h"

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Velto::TwoDee {

void VTappableSprite::InitTappable(const Platform::Camera* camera) {
    VTappable::InitTappable(camera);
    _renderer = GetComponent<Platform::SpriteRenderer>();
}

void VTappableSprite::OnTap(const Platform::PointerEvent& e) {
    bool inside = false;
    if (_renderer && _camera) {
        const Platform::Vec3 world = _camera->ScreenToWorldPoint({e.position.x, e.position.y, 0});
        // Contains also compares depth, so the point borrows the sprite's z and only x and y
        // decide.
        const float z = _renderer->GetNode().Position().z;
        inside = _renderer->WorldBounds().Contains({world.x, world.y, z});
    }
    if (inside)
        OnEndInside(e);
    else
        OnEndOutside(e);
}

}  // namespace Velto::TwoDee
