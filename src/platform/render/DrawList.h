#pragma once

#include <vector>

#include "platform/base/Math.h"
#include "platform/render/SortKey.h"

namespace Platform {

class BoxCollider2D;
class Canvas;
class Node;
class ParticleSystem;
class SpriteMask;
class SpriteRenderer;
class Text;
class World;

/// What one frame of the world pass is made of, in drawing order, and where the world's colliders
/// sort among it. Built by one walk of the tree: the renderer draws its items, the event system hits
/// its colliders, both by the same SortKey.
///
/// Items are the active, enabled sprite renderers with a visible sprite, the particle systems with
/// live particles and the texts outside every canvas (at their own tree position, order 0); masks are the
/// active sprite masks with a picture. A collider sorts where the first sprite renderer of its node sorts
/// (drawn or not), else at its node. Canvases are the top-level ones, in drawing order. The vectors keep
/// their storage between builds.
class DrawList {
  public:
    struct Item {
        SortKey key;
        SpriteRenderer* sprite = nullptr;  // one of the three is set
        ParticleSystem* particles = nullptr;
        Affine2D world;        // the node's local-to-world matrix
        Text* text = nullptr;  // a label in the world, outside every canvas
    };
    struct Mask {
        SpriteMask* mask = nullptr;
        Affine2D world;
    };
    struct Collider {
        SortKey key;
        BoxCollider2D* collider = nullptr;
    };

    void Build(World& world);
    /// Only subject and what lies under it (a picture of part of the world); no canvases.
    void BuildFrom(Node& subject);

    /// Back to front.
    const std::vector<Item>& Items() const { return _items; }
    /// In tree order.
    const std::vector<Mask>& Masks() const { return _masks; }
    /// In tree order (not sorted).
    const std::vector<Collider>& Colliders() const { return _colliders; }
    /// Back to front.
    const std::vector<Canvas*>& Canvases() const { return _canvases; }

    /// The collider that a point (world x, y) hits on top, or nullptr.
    BoxCollider2D* TopColliderAt(Vec2 world) const;

  private:
    struct Group {
        bool active = false;
        int order = 0;
        int seq = 0;
    };
    struct CanvasAt {
        Canvas* canvas = nullptr;
        int order = 0;
        int seq = 0;
    };

    void Clear();
    void SortItems();
    void Collect(Node& node, const Affine2D& parent, Group group);
    void CollectCanvases(Node& node);
    SortKey KeyOf(const Group& group, int own, int seq) const;

    std::vector<Item> _items;
    std::vector<Mask> _masks;
    std::vector<Collider> _colliders;
    std::vector<CanvasAt> _canvasOrder;
    std::vector<Canvas*> _canvases;
    int _seq = 0;
    int _insideCanvas = 0;  // canvases the walk is in: their texts are UI
};

}  // namespace Platform
