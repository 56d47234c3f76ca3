#pragma once

#include <memory>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace Platform {
class Camera;
class Node;
}  // namespace Platform

namespace Velto {

/// Sprite renderers and the placement of their nodes (as TransformExt does for nodes).
struct SpriteExt {
    using SpriteRenderer = Platform::SpriteRenderer;
    using Vec2 = Platform::Vec2;

    /// Only when both exist: a missing sprite leaves the one shown.
    static void SetSprite(SpriteRenderer* renderer, std::shared_ptr<const Platform::Sprite> sprite) {
        if (renderer && sprite) renderer->sprite = std::move(sprite);
    }
    /// Alpha as given, not clamped.
    static void SetAlpha(SpriteRenderer& r, float a) { r.color.a = a; }
    static void AddAlpha(SpriteRenderer& r, float d) { r.color.a += d; }

    static void SetPos(SpriteRenderer& r, float x, float y);
    static void AddPos(SpriteRenderer& r, float dx, float dy);
    static void SetX(SpriteRenderer& r, float x);
    /// Keeps the world placement.
    static void SetParent(SpriteRenderer& r, Platform::Node* parent);
    static void SetScale(SpriteRenderer& r, float s);
    static void AddScale(SpriteRenderer& r, float d);
    static float Rotation(const SpriteRenderer& r);
    static void SetRotation(SpriteRenderer& r, float angle);
    static void AddRotation(SpriteRenderer& r, float delta);

    /// World size of the drawn sprite's bounds.
    static Vec2 Size(const SpriteRenderer& r) { return r.WorldBounds().Size().XY(); }
    static float Width(const SpriteRenderer& r) { return Size(r).x; }
    static float Height(const SpriteRenderer& r) { return Size(r).y; }

    /// point lies within the world bounds, edges included (taken at the node's depth).
    static bool Contains(const SpriteRenderer& r, Vec2 point);
    /// The world bounds grown about their middle to at least minSize (world units): the area in which
    /// a small picture takes a finger.
    static Platform::Bounds HitBounds(const SpriteRenderer& r, Vec2 minSize);
    /// point lies within HitBounds (taken at the node's depth).
    static bool HitContains(const SpriteRenderer& r, Vec2 minSize, Vec2 point);
    /// Any of them contains point; with shouldActive, renderers on inactive nodes are passed over.
    static bool Contains(const std::vector<SpriteRenderer*>& renderers, Vec2 point, bool shouldActive);
    /// The box around all of them, grown from an empty box at the world origin.
    static Platform::Bounds MaxBounds(const std::vector<SpriteRenderer*>& renderers);

    /// Moves the node, in x and y, to where the viewport point falls in the world.
    static void AnchorToCamera(SpriteRenderer& r, const Platform::Camera& camera, Vec2 viewportPoint);
    /// Per axis -1, 0 or 1 by the sign of the world position; nearly zero counts as zero.
    static Vec2 SignedPos(const SpriteRenderer& r);
};

}  // namespace Velto
