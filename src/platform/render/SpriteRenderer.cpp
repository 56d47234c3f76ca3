/*
 * Works out world boxes for sprites, masks and colliders by sending a local rectangle's corners
 * through the node's transform. The point test goes the other way and brings the point into local
 * space.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/scene/Node.h"

namespace Platform {
namespace {
// Any corner can be the extreme once the node is rotated: a 1 by 1 square turned 45 degrees gives
// a box about 1.41 wide.
Bounds TransformRect(const Node& node, Rect r) {
    const Affine2D m = node.LocalToWorld();
    const Vec3 p[4] = {m.Apply({r.x, r.y, 0}), m.Apply({r.x + r.width, r.y, 0}),
                       m.Apply({r.x, r.y + r.height, 0}), m.Apply({r.x + r.width, r.y + r.height, 0})};
    Vec3 mn = p[0], mx = p[0];
    for (auto& q : p) {
        mn = {std::min(mn.x, q.x), std::min(mn.y, q.y), q.z};
        mx = {std::max(mx.x, q.x), std::max(mx.y, q.y), q.z};
    }
    return Bounds::FromMinMax(mn, mx);
}
}  // namespace

Bounds SpriteRenderer::WorldBounds() const {
    if (!sprite) return {GetNode().Position(), {}};
    return TransformRect(GetNode(), sprite->LocalRect());
}

Bounds SpriteMask::WorldBounds() const {
    if (!sprite) return {GetNode().Position(), {}};
    return TransformRect(GetNode(), sprite->LocalRect());
}

Bounds BoxCollider2D::WorldBounds() const {
    return TransformRect(GetNode(), {offset.x - size.x * 0.5f, offset.y - size.y * 0.5f, size.x, size.y});
}

// Follows the turned box itself, so a point inside WorldBounds can still miss.
bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    const Vec3 local = GetNode().WorldToLocal().Apply({world.x, world.y, 0});
    const Rect r{offset.x - size.x * 0.5f, offset.y - size.y * 0.5f, size.x, size.y};
    return r.Contains({local.x, local.y});
}

}  // namespace Platform
