/*
 * Flattens the node tree into sorted lists for drawing and hit testing. Build makes two walks:
 * Collect gathers items, masks and colliders with their world matrices, then CollectCanvases finds
 * the outermost canvases. Both walks number what they meet with _seq, so tree order settles equal
 * sorting orders. BuildFrom runs only the first walk, on one subtree.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <optional>

#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace Platform {

void DrawList::Clear() {
    _items.clear();
    _masks.clear();
    _colliders.clear();
    _canvasOrder.clear();
    _canvases.clear();
    _seq = 0;
}

// std::sort does not preserve the order of equals; the distinct _seq number in each item's key
// stands in for that.
void DrawList::SortItems() {
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
}

void DrawList::Build(World& world) {
    Clear();
    for (const auto& root : world.Roots()) Collect(*root, Affine2D{}, Group{});
    SortItems();
    // Canvases are ranked only among themselves, so their numbering can start over.
    _seq = 0;
    for (const auto& root : world.Roots()) CollectCanvases(*root);
    std::sort(_canvasOrder.begin(), _canvasOrder.end(), [](const CanvasAt& a, const CanvasAt& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    for (const CanvasAt& c : _canvasOrder) _canvases.push_back(c.canvas);
}

// The parent's matrix keeps the subject at its place in the world, but a sorting group above it
// has no effect here.
void DrawList::BuildFrom(Node& subject) {
    Clear();
    Collect(subject, subject.Parent() ? subject.Parent()->LocalToWorld() : Affine2D{}, Group{});
    SortItems();
}

// A sprite of order 5 and seq 9 in a group of order 2 and seq 7 gets {2, 7, 5, 9}; ungrouped it
// gets {5, 9, 0, 9}. Members of a group share their first two fields, and their own order comes
// after.
SortKey DrawList::KeyOf(const Group& group, int own, int seq) const {
    if (group.active) return {group.order, group.seq, own, seq};
    return {own, seq, 0, seq};
}

// The group is passed by value, so a change made here reaches this node's subtree and not its
// siblings. An inactive node hides everything below it.
void DrawList::Collect(Node& node, const Affine2D& parent, Group group) {
    if (!node.ActiveSelf()) return;
    const Affine2D m = parent * node.LocalMatrix();
    const int nodeSeq = _seq++;
    const auto& comps = node.Components();
    const bool canvas = node.GetComponent<Canvas>() != nullptr;
    // Counts disabled canvases too. It must be taken back at the end, so no return may come in
    // between.
    _insideCanvas += canvas ? 1 : 0;
    for (const auto& c : comps)
        if (auto* g = dynamic_cast<SortingGroup*>(c.get()); g && g->IsEnabled()) {
            // An inner group replaces the outer one for its subtree; the two orders are not
            // combined.
            group = {true, g->sortingOrder, nodeSeq};
            break;
        }
    // Where the node's first sprite renderer sorts: its colliders sort there too.
    std::optional<SortKey> first;
    for (const auto& c : comps) {
        if (auto* sr = dynamic_cast<SpriteRenderer*>(c.get())) {
            // The number is taken and the key remembered before the visibility test, so a hidden
            // sprite still places its node's colliders.
            const SortKey key = KeyOf(group, sr->sortingOrder, _seq++);
            if (!first) first = key;
            if (sr->IsEnabled() && sr->sprite && sr->color.a > 0)
                _items.push_back({key, sr, nullptr, m, nullptr});
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) {
            const SortKey key = KeyOf(group, ps->sortingOrder, _seq++);
            if (ps->IsEnabled() && !ps->Particles().empty()) _items.push_back({key, nullptr, ps, m, nullptr});
        } else if (auto* text = dynamic_cast<Text*>(c.get())) {
            const SortKey key = KeyOf(group, 0, _seq++);
            if (_insideCanvas == 0 && text->IsEnabled() && !text->text.empty() && text->color.a > 0 &&
                node.Rect())
                _items.push_back({key, nullptr, nullptr, m, text});
        } else if (auto* mask = dynamic_cast<SpriteMask*>(c.get())) {
            if (mask->IsEnabled() && mask->sprite) _masks.push_back({mask, m});
        }
    }
    // A separate loop, because a collider may stand before the sprite renderer in the component
    // list and first must be final.
    for (const auto& c : comps)
        if (auto* col = dynamic_cast<BoxCollider2D*>(c.get()); col && col->IsEnabled())
            _colliders.push_back({first ? *first : KeyOf(group, 0, nodeSeq), col});
    for (std::size_t i = 0; i < node.ChildCount(); ++i) Collect(*node.Child(i), m, group);
    _insideCanvas -= canvas ? 1 : 0;
}

void DrawList::CollectCanvases(Node& node) {
    if (!node.ActiveSelf()) return;
    // A canvas inside another is drawn as part of the outer one's tree.
    if (auto* c = node.GetComponent<Canvas>()) {
        // Even a disabled canvas ends the descent, so canvases below it are not listed either.
        if (c->IsEnabled()) _canvasOrder.push_back({c, c->sortingOrder, _seq++});
        return;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectCanvases(*node.Child(i));
}

// The colliders are unsorted, so all are tested. With equal keys, as for two colliders on one
// node, the first found stays.
BoxCollider2D* DrawList::TopColliderAt(Vec2 world) const {
    const Collider* best = nullptr;
    for (const Collider& c : _colliders)
        if (c.collider->OverlapPoint(world) && (!best || best->key < c.key)) best = &c;
    return best ? best->collider : nullptr;
}

}  // namespace Platform
