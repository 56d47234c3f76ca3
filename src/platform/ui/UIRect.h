#pragma once

#include <array>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Platform {

class Camera;

/// The layout rectangle of a UI node, placed relative to its parent's rectangle by anchors (fractions
/// of the parent), a pivot (fraction of itself) and an anchored position (pivot offset from the anchor
/// point, in canvas units). The node's local position is derived from these, so moving the node moves
/// the anchored position.
class UIRect : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vec2 p) { _anchoredPosition = p; }
    /// The rect's size in canvas units.
    Vec2 Size() const;
    /// Sets sizeDelta so that Size() becomes size with the current anchors.
    void SetSize(Vec2 size);
    /// The rect in the node's own space (origin at the pivot).
    Rect LocalRect() const;
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    /// Corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners() const;
    /// Whether a screen point, seen through cam (nullptr for an overlay canvas), falls within the rect.
    bool ContainsScreenPoint(Vec2 screenPos, const Camera* cam) const;
    /// Stretch to fill the parent.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        _anchoredPosition = {0, 0};
    }

    Vec3 ComputeLocalPosition() const;
    void SetFromLocalPosition(Vec3 p);
    void AdoptLocalPosition(Vec3 p) { SetFromLocalPosition(p); }

  private:
    Vec2 ParentSize() const;
    Vec2 ParentPivot() const;
    Vec2 AnchorReference() const;

    Vec2 _anchoredPosition;
    float _z = 0;
};

}  // namespace Platform
