/*
 * Sizes, scales and turns UI rects, and offers images the same through the rect of their node.
 * Size changes all end in SetSize, which edits the offsets; the other methods only work out the
 * target size. An image whose node has no rect skips the position change and the size cap.
 */
#include "core/UiRectExt.h"

#include <algorithm>
#include <cmath>

#include "core/MathExtensions.h"
#include "platform/scene/Node.h"

namespace Velto {
namespace {

// For example 0.125 becomes 12.5, rounds to 12 and gives 0.12.
float Round2(float v) {
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return static_cast<float>(std::nearbyint(static_cast<double>(v) * 100.0) / 100.0);
}

}  // namespace

void UiRectExt::SetScale(UIRect& r, float x, float y) {
    r.GetNode().SetLocalScale({x, y, 0});
}

void UiRectExt::SetRotation(UIRect& r, float angle) {
    r.GetNode().SetLocalRotation(angle);
}

Platform::Vec2 UiRectExt::Size(const UIRect& r, bool shouldRound) {
    const Vec2 s = r.Size();
    if (!shouldRound) return s;
    return {Round2(s.x), Round2(s.y)};
}

void UiRectExt::SetSize(UIRect& r, float w, float h) {
    // The growth is split between the two corners by the pivot, so the pivot point stays put. From
    // width 100 to 140 with pivot.x 0.25, the left edge moves 10 left and the right edge 30 right.
    const Vec2 old = r.Size();
    const Vec2 d{w - old.x, h - old.y};
    const Vec2 offsetMin = r.OffsetMin();
    const Vec2 offsetMax = r.OffsetMax();
    r.SetOffsetMin({offsetMin.x - d.x * r.pivot.x, offsetMin.y - d.y * r.pivot.y});
    r.SetOffsetMax({offsetMax.x + d.x * (1 - r.pivot.x), offsetMax.y + d.y * (1 - r.pivot.y)});
}

void UiRectExt::MultiplySize(UIRect& r, float m) {
    const Vec2 s = r.Size();
    SetSize(r, s.x * m, s.y * m);
}

void UiRectExt::SetMaxSize(UIRect& r, float maxSize) {
    const Vec2 s = r.Size();
    // 200 x 100 with maxSize 50 becomes 50 x 25.
    const float m = std::max(s.x, s.y);
    if (m > maxSize) SetSize(r, s.x * maxSize / m, s.y * maxSize / m);
}

void ImageExtensions::SetMaxSize(Image& img, float maxSize) {
    // Starting from the native size drops any earlier stretching, so repeated calls give the same
    // result.
    img.SetNativeSize();
    if (Platform::UIRect* r = img.GetNode().Rect()) UiRectExt::SetMaxSize(*r, maxSize);
}

void ImageExtensions::SetAlpha(Image& img, float a) {
    img.color.a = MathExtensions::Clamp(a, 0.0f, 1.0f);
}

void ImageExtensions::SetPos(Image& img, float x, float y) {
    if (Platform::UIRect* r = img.GetNode().Rect()) r->SetAnchoredPosition({x, y});
}

void ImageExtensions::SetScale(Image& img, float s) {
    img.GetNode().SetLocalScale({s, s, 0});
}

}  // namespace Velto
