/*
 * Fits a canvas's node to the screen, on creation and again at each update. The scaler turns the
 * screen size into pixels per canvas unit; Refresh divides the screen by that factor for the
 * rect's size and puts it back in the node's scale, in pixels or in the camera's world units.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UIRect.h"

namespace Platform {

float CanvasScaler::ComputeScale(float w, float h) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blending logarithms lets opposite changes cancel: for 1136 x 640 shown at 2272 x 320 with a
    // match of 0.5, lw is 1 and lh is -1, giving a scale of 1, where averaging the ratios would
    // give 1.25.
    const float lw = std::log2(w / referenceResolution.x);
    const float lh = std::log2(h / referenceResolution.y);
    return std::exp2(lw + (lh - lw) * matchWidthOrHeight);
}

float Canvas::ScaleFactor() const {
    const auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler) return 1;
    return scaler->ComputeScale(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

const Camera* Canvas::EffectiveCamera() const {
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) return nullptr;
    return worldCamera ? worldCamera : Camera::Main();
}

void Canvas::Created() {
    if (!GetNode().Rect()) GetNode().AddComponent<UIRect>();
    Refresh();
}

void Canvas::Update(float) {
    Refresh();
}

void Canvas::Refresh() {
    UIRect* rect = GetNode().Rect();
    if (!rect) return;
    const float sw = static_cast<float>(Screen::Width()), sh = static_cast<float>(Screen::Height());
    const float sf = ScaleFactor();
    // With both anchors at one point the parent's size adds nothing, so sizeDelta is the whole
    // size.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {sw / sf, sh / sf};
    Node& node = GetNode();
    node.SetLocalRotation(0);
    const Camera* cam = EffectiveCamera();
    if (!cam) {
        node.SetLocalPosition({sw * 0.5f, sh * 0.5f, 0});
        node.SetLocalScale({sf, sf, 1});
        return;
    }
    const Vec3 c = cam->GetNode().Position();
    // World units per canvas unit: 0.01 units per pixel at a factor of 2 gives 0.02.
    const float unit = cam->UnitsPerPixel() * sf;
    const Vec3 centre = cam->ViewportToWorldPoint({0.5f, 0.5f, 0});
    node.SetLocalPosition({centre.x, centre.y, c.z + planeDistance});
    node.SetLocalScale({unit, unit, 1});
}

}  // namespace Platform
