#pragma once

#include "platform/base/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace Platform {
class Camera;
}

namespace Velto {

/// Layout of UI rects. Positions are anchored positions in canvas units.
struct UiRectExt {
    using UIRect = Platform::UIRect;
    using Vec2 = Platform::Vec2;

    static Vec2 Pos(const UIRect& r) { return r.AnchoredPosition(); }
    static void SetPos(UIRect& r, Vec2 p) { r.SetAnchoredPosition(p); }
    static void SetPos(UIRect& r, float x, float y) { r.SetAnchoredPosition({x, y}); }
    static void SetY(UIRect& r, float y) { r.SetAnchoredPosition({r.AnchoredPosition().x, y}); }
    /// Local scale (x, y, 0): UI is flat, a z scale has no meaning there.
    static void SetScale(UIRect& r, float x, float y);
    static void SetScale(UIRect& r, float s) { SetScale(r, s, s); }
    static void SetRotation(UIRect& r, float angle);
    static float Height(const UIRect& r) { return r.Size().y; }
    /// Rounded to 2 decimals (ties to even) when asked, for layout comparisons that float noise
    /// would otherwise break.
    static Vec2 Size(const UIRect& r, bool shouldRound = false);
    /// Grows or shrinks around the pivot, whatever the anchors.
    static void SetSize(UIRect& r, float w, float h);
    static void SetSize(UIRect& r, Vec2 size) { SetSize(r, size.x, size.y); }
    static void MultiplySize(UIRect& r, float m);
    /// Shrinks, keeping proportions, until the larger side is at most maxSize; never enlarges.
    static void SetMaxSize(UIRect& r, float maxSize);
    static bool IsPointInRect(const UIRect& r, Vec2 screenPos, const Platform::Camera* camera) {
        return r.ContainsScreenPoint(screenPos, camera);
    }
};

struct ImageExtensions {
    using Image = Platform::Image;

    /// The sprite's own proportions, its larger side at most maxSize.
    static void SetMaxSize(Image& img, float maxSize);
    static void SetColor(Image& img, Platform::Color color) { img.color = color; }
    /// Alpha is kept within [0, 1].
    static void SetAlpha(Image& img, float a);
    static void SetPos(Image& img, float x, float y);
    static void SetScale(Image& img, float s);
};

struct TextExt {
    /// Alpha as given, not clamped.
    static void SetAlpha(Platform::Text& text, float a) { text.color.a = a; }
};

}  // namespace Velto
