/*
 * Detects taps on a strip item and gives it press feedback: OnPress hit-tests and shrinks it, and
 * OnUnfocus restores the scale that InitItem recorded and turns an undragged press into OnTap.
 */
#include "food/TikoFoodGameScrollItemBase.h"

#include "core/NodeExt.h"
#include "core/SpriteExt.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

Platform::SpriteRenderer* TikoFoodGameScrollItemBase::BoundRenderer() const {
    return boundRenderer ? boundRenderer : GetComponent<Platform::SpriteRenderer>();
}

void TikoFoodGameScrollItemBase::InitItem(TikoFoodGameController& /*gc*/) {
    _initScale = GetNode().LocalScale().x;
}

bool TikoFoodGameScrollItemBase::OnPress(Platform::Vec2 worldPos) {
    _isFocus = boundRenderer && Velto::SpriteExt::HitContains(*boundRenderer, minHitSize, worldPos);
    if (_isFocus) Velto::TransformExt::SetScale(GetNode(), scalePointerDown);
    return _isFocus;
}

void TikoFoodGameScrollItemBase::OnUnfocus(bool isDragged) {
    // Reached by unpressed items too, because the group passes a release to all its items;
    // _isFocus singles out the pressed one.
    Velto::TransformExt::SetScale(GetNode(), _initScale);
    const bool tapped = !isDragged && _isFocus;
    // Cleared first, so that a tap that starts a new touch finds the item at rest.
    _isFocus = false;
    if (tapped) OnTap();
}

void TikoFoodGameScrollItemBase::OnTap() {}

}  // namespace Tiko::Food
