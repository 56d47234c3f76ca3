#include "input/VTappableCollider.h"

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Velto::TwoDee {

void VTappableCollider::InitTappable(const Platform::Camera* camera) {
    VTappable::InitTappable(camera);
    _collider = GetComponent<Platform::BoxCollider2D>();
}

void VTappableCollider::OnTap(const Platform::PointerEvent& e) {
    bool inside = false;
    if (_collider && _camera) {
        const Platform::Vec3 world = _camera->ScreenToWorldPoint({e.position.x, e.position.y, 0});
        // The bounds are flat at the collider's depth, so the point is taken at that depth too.
        const float z = _collider->GetNode().Position().z;
        inside = _collider->WorldBounds().Contains({world.x, world.y, z});
    }
    if (inside)
        OnEndInside(e);
    else
        OnEndOutside(e);
}

}  // namespace Velto::TwoDee
