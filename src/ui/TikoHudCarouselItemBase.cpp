/*
 * Moves a carousel item along x, either directly with the finger or by a tween that SnapTo starts
 * and UpdateItem advances. The tween's existence is what IsSnapping reports, and the carousel
 * ignores touches meanwhile.
 */
#include "ui/TikoHudCarouselItemBase.h"

#include "core/NodeExt.h"
#include "platform/scene/Node.h"

namespace Tiko {

Platform::Vec2 TikoHudCarouselItemBase::Position() const {
    return GetNode().Position().XY();
}

void TikoHudCarouselItemBase::SetPosition(Platform::Vec2 pos) {
    Velto::TransformExt::SetPos(GetNode(), pos);
}

void TikoHudCarouselItemBase::OnFocus(bool /*isInside*/) {
    _twSnap.reset();
}

void TikoHudCarouselItemBase::OnDrag(float deltaX) {
    Velto::TransformExt::AddX(GetNode(), deltaX);
}

void TikoHudCarouselItemBase::SnapTo(float x, float duration) {
    _lastPosX = x;
    if (duration <= 0) {
        _twSnap.reset();
        Velto::TransformExt::SetX(GetNode(), x);
        return;
    }
    // Starts from the present x, so an item left off its slot by a drag slides back from there.
    _twSnap.emplace(Position().x, x, duration);
}

void TikoHudCarouselItemBase::InitItem(TikoHudCarousel& controller) {
    _controller = &controller;
}

void TikoHudCarouselItemBase::UpdateItem(float dt) {
    if (!_twSnap) return;
    _twSnap->Run(dt);
    Velto::TransformExt::SetX(GetNode(), _twSnap->Lerp());
    if (!_twSnap->IsPlaying()) _twSnap.reset();
}

}  // namespace Tiko
