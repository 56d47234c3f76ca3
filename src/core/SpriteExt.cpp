/*
 * Places sprite renderers by acting on their nodes, and answers hit and extent questions from
 * their world bounds. The placement calls mostly hand over to TransformExt, so they move the node
 * itself and not just the picture. The hit tests share one pattern: take bounds, then test a 2D
 * point lifted to the node's own z.
 */
#include "core/SpriteExt.h"

#include <algorithm>

#include "core/MathExtensions.h"
#include "core/NodeExt.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"

namespace Velto {
namespace {

float Sign(float v) {
    // Tested before the sign, so that a tiny negative remainder gives 0 and not -1.
    if (MathExtensions::Approximately(v, 0)) return 0;
    return v < 0 ? -1.0f : 1.0f;
}

}  // namespace

void SpriteExt::SetPos(SpriteRenderer& r, float x, float y) {
    TransformExt::SetPos(r.GetNode(), x, y);
}
void SpriteExt::AddPos(SpriteRenderer& r, float dx, float dy) {
    TransformExt::AddPos(r.GetNode(), dx, dy);
}
void SpriteExt::SetX(SpriteRenderer& r, float x) {
    TransformExt::SetX(r.GetNode(), x);
}
void SpriteExt::SetParent(SpriteRenderer& r, Platform::Node* parent) {
    r.GetNode().SetParent(parent, true);
}
void SpriteExt::SetScale(SpriteRenderer& r, float s) {
    TransformExt::SetScale(r.GetNode(), s);
}
void SpriteExt::AddScale(SpriteRenderer& r, float d) {
    TransformExt::AddScale(r.GetNode(), d);
}
float SpriteExt::Rotation(const SpriteRenderer& r) {
    return TransformExt::Rotation(r.GetNode());
}
void SpriteExt::SetRotation(SpriteRenderer& r, float angle) {
    TransformExt::SetRotation(r.GetNode(), angle);
}
void SpriteExt::AddRotation(SpriteRenderer& r, float delta) {
    TransformExt::AddRotation(r.GetNode(), delta);
}

bool SpriteExt::Contains(const SpriteRenderer& r, Vec2 point) {
    // The bounds are three-dimensional and the point has no depth; borrowing the node's z leaves x
    // and y to decide.
    return r.WorldBounds().Contains({point.x, point.y, r.GetNode().Position().z});
}

bool SpriteExt::Contains(const std::vector<SpriteRenderer*>& renderers, Vec2 point, bool shouldActive) {
    for (const SpriteRenderer* r : renderers) {
        // Null entries are passed over, and an empty list gives false.
        if (!r) continue;
        if (shouldActive && !r->GetNode().ActiveInHierarchy()) continue;
        if (Contains(*r, point)) return true;
    }
    return false;
}

Platform::Bounds SpriteExt::HitBounds(const SpriteRenderer& r, Vec2 minSize) {
    Platform::Bounds b = r.WorldBounds();
    // Extents are half sizes, hence the halved minimum. A 0.4 x 2 sprite with minSize 1 x 1 goes
    // from extents (0.2, 1) to (0.5, 1): only the short side grows.
    b.extents.x = std::max(b.extents.x, minSize.x / 2);
    b.extents.y = std::max(b.extents.y, minSize.y / 2);
    return b;
}

bool SpriteExt::HitContains(const SpriteRenderer& r, Vec2 minSize, Vec2 point) {
    return HitBounds(r, minSize).Contains({point.x, point.y, r.GetNode().Position().z});
}

Platform::Bounds SpriteExt::MaxBounds(const std::vector<SpriteRenderer*>& renderers) {
    // The origin is part of the result: a single sprite spanning x 2 to 3 gives a box from 0 to 3.
    Platform::Bounds box{};
    for (const SpriteRenderer* r : renderers)
        if (r) box.Encapsulate(r->WorldBounds());
    return box;
}

void SpriteExt::AnchorToCamera(SpriteRenderer& r, const Platform::Camera& camera, Vec2 viewportPoint) {
    const Platform::Vec3 world = camera.ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, 0});
    TransformExt::SetPos(r.GetNode(), world.x, world.y);
}

Platform::Vec2 SpriteExt::SignedPos(const SpriteRenderer& r) {
    const Platform::Vec3 p = r.GetNode().Position();
    return {Sign(p.x), Sign(p.y)};
}

}  // namespace Velto
