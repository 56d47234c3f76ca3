/*
 * Works out a node's rect from its parent's. Anchors are fractions of the parent's size, sizeDelta
 * is added to the span between them, and the anchored position is the pivot's distance from a
 * reference point between the anchors. Sizes are computed on request, up through the parents, so a
 * parent's resize shows at the next call.
 */
#include "platform/ui/UIRect.h"

#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"

namespace Platform {

Vec2 UIRect::ParentSize() const {
    const Node* p = GetNode().Parent();
    if (p && p->Rect()) return p->Rect()->Size();
    // Without a parent rect the anchors add nothing: the size is sizeDelta and the anchor
    // reference is zero.
    return {0, 0};
}

Vec2 UIRect::ParentPivot() const {
    const Node* p = GetNode().Parent();
    if (p && p->Rect()) return p->Rect()->pivot;
    return {0.5f, 0.5f};
}

// Anchors 0 and 1 in a parent 1136 wide with a sizeDelta of -20 give 1116.
Vec2 UIRect::Size() const {
    const Vec2 ps = ParentSize();
    return {sizeDelta.x + (anchorMax.x - anchorMin.x) * ps.x,
            sizeDelta.y + (anchorMax.y - anchorMin.y) * ps.y};
}

// Inverse of Size: the anchors stay and sizeDelta takes up the difference.
void UIRect::SetSize(Vec2 size) {
    const Vec2 ps = ParentSize();
    sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * ps.x, size.y - (anchorMax.y - anchorMin.y) * ps.y};
}

// The pivot's place between the anchors, measured from the parent's pivot: both anchors at 1 in a
// parent 1136 wide with pivot 0.5 give 568.
Vec2 UIRect::AnchorReference() const {
    const Vec2 ps = ParentSize();
    const Vec2 pp = ParentPivot();
    const Vec2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                 anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {(a.x - pp.x) * ps.x, (a.y - pp.y) * ps.y};
}

Vec3 UIRect::ComputeLocalPosition() const {
    const Vec2 ref = AnchorReference();
    return {ref.x + _anchoredPosition.x, ref.y + _anchoredPosition.y, _z};
}

// Inverse of ComputeLocalPosition, so a position set directly still follows the anchors when the
// parent's size changes.
void UIRect::SetFromLocalPosition(Vec3 p) {
    const Vec2 ref = AnchorReference();
    _anchoredPosition = {p.x - ref.x, p.y - ref.y};
    _z = p.z;
}

Rect UIRect::LocalRect() const {
    const Vec2 s = Size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// Offsets are the rect's corners measured from its anchor corners.
Vec2 UIRect::OffsetMin() const {
    return {_anchoredPosition.x - sizeDelta.x * pivot.x, _anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 UIRect::OffsetMax() const {
    return {_anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
            _anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void UIRect::SetOffsetMin(Vec2 v) {
    // Read before either field is written, since the opposite corner must stay put. With width
    // 100, pivot 0.5 and position 0, moving the minimum from -50 to -70 gives width 120 and
    // position -10; the maximum is still 50.
    const Vec2 max = OffsetMax();
    const Vec2 newDelta{max.x - v.x, max.y - v.y};
    _anchoredPosition = {v.x + newDelta.x * pivot.x, v.y + newDelta.y * pivot.y};
    sizeDelta = newDelta;
}

void UIRect::SetOffsetMax(Vec2 v) {
    const Vec2 min = OffsetMin();
    const Vec2 newDelta{v.x - min.x, v.y - min.y};
    _anchoredPosition = {min.x + newDelta.x * pivot.x, min.y + newDelta.y * pivot.y};
    sizeDelta = newDelta;
}

std::array<Vec3, 4> UIRect::WorldCorners() const {
    const Rect r = LocalRect();
    const Affine2D m = GetNode().LocalToWorld();
    return {m.Apply({r.x, r.y, 0}), m.Apply({r.x, r.y + r.height, 0}),
            m.Apply({r.x + r.width, r.y + r.height, 0}), m.Apply({r.x + r.width, r.y, 0})};
}

bool UIRect::ContainsScreenPoint(Vec2 screenPos, const Camera* cam) const {
    Vec3 world{screenPos.x, screenPos.y, 0};
    const Canvas* canvas = GetNode().GetComponentInParent<Canvas>();
    // In an overlay, world positions are screen pixels, so the point needs no camera.
    const bool overlay = !canvas || canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
    if (!overlay) {
        const Camera* c = cam ? cam : canvas->worldCamera;
        if (!c) c = Camera::Main();
        if (!c) return false;
        world = c->ScreenToWorldPoint({screenPos.x, screenPos.y, 0});
    }
    // Testing in the node's own space accounts for its rotation and scale.
    const Vec3 local = GetNode().WorldToLocal().Apply(world);
    return LocalRect().Contains({local.x, local.y});
}

}  // namespace Platform
