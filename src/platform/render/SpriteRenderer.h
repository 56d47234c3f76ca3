#pragma once

#include <memory>
#include <string>

#include "platform/base/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace Platform {

enum class MaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

/// Draws a sprite at its node in the world pass.
class SpriteRenderer : public Component {
  public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    Material material = Material::Normal;
    bool flipX = false;
    bool flipY = false;
    MaskInteraction maskInteraction = MaskInteraction::None;
    /// Visible outside masks: in the band a mask's edge width lays round it, the sprite shows its own
    /// pixels times this colour (a cut surface, a shade darker than what is cut). Alpha 0: no band.
    Color maskEdgeColor{1, 1, 1, 0};

    /// World-space axis-aligned bounds; a point at the node when there is no sprite.
    Bounds WorldBounds() const;
};

/// Limits the renderers that interact with masks to its sprite's shape (its alpha), or to what the
/// shape leaves. Every active mask applies to every renderer that asks for masks.
class SpriteMask : public Component {
  public:
    std::shared_ptr<const Sprite> sprite;
    /// World units: the band round the shape where renderers with an edge colour show it.
    float edgeWidth = 0;
    Bounds WorldBounds() const;
};

/// Draws a subtree as one unit at its own sorting order.
class SortingGroup : public Component {
  public:
    int sortingOrder = 0;
};

/// A 2D box the event system can hit through the camera.
class BoxCollider2D : public Component {
  public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};

    Bounds WorldBounds() const;
    bool OverlapPoint(Vec2 world) const;
};

}  // namespace Platform
