#include "icecream/ZeliGameTalkingPanda.h"

#include <algorithm>
#include <utility>

#include "core/UiRectExt.h"
#include "platform/Graphic.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/UIRect.h"

namespace Tiko::IceCream {

void ZeliGameTalkingPanda::PreInitGameElement(Tiko::Food::TikoFoodGameController&) {}

void ZeliGameTalkingPanda::InitGameElement(Tiko::Food::TikoFoodGameController&) {
    _rt = GetNode().Rect();
    if (_rt) _initPos = _rt->AnchoredPosition();
    if (imgPanda) _resting = imgPanda->sprite;
    GetNode().SetActive(false);
}

void ZeliGameTalkingPanda::UpdateGameElement(float dt) {
    if (_tw) _tw->Run(dt);
}

bool ZeliGameTalkingPanda::IsShowing() const {
    return GetNode().ActiveSelf();
}

void ZeliGameTalkingPanda::Show(const std::string& text, std::function<void()> onDone) {
    if (IsShowing()) return;
    GetNode().SetActive(true);
    if (txtDialog) txtDialog->text = text;
    Move(_initPos.y, 0, 0, [this, onDone = std::move(onDone)]() mutable { Hide(std::move(onDone)); });
}

void ZeliGameTalkingPanda::Hide(std::function<void()> onDone) {
    Move(0, _initPos.y, kStayDuration, [this, onDone = std::move(onDone)]() mutable {
        auto done = std::move(onDone);
        SetPose("");
        if (done) done();
        // The callback may have said the next line.
        if (!_tw) GetNode().SetActive(false);
    });
}

void ZeliGameTalkingPanda::ShowNow(const std::string& text, const std::string& pose,
                                   std::function<void()> onDone) {
    const float fromY = IsShowing() && _rt ? _rt->AnchoredPosition().y : _initPos.y;
    _tw.reset();
    GetNode().SetActive(true);
    if (txtDialog) txtDialog->text = text;
    SetPose(pose);
    Move(fromY, 0, 0, [this, onDone = std::move(onDone)]() mutable { Hide(std::move(onDone)); });
}

void ZeliGameTalkingPanda::SetPose(const std::string& pose) {
    _pose = pose;
    if (!imgPanda || !_resting) return;
    std::shared_ptr<const Platform::Sprite> picture;
    if (!pose.empty()) picture = Platform::Resources::LoadSprite(_resting->name + "_" + pose);
    imgPanda->sprite = picture ? picture : _resting;
}

void ZeliGameTalkingPanda::Move(float fromY, float toY, float delay, std::function<void()> onDone) {
    using namespace Velto::Tween;
    _tw.emplace(Timing(durationShow, delay, Easing::Linear), 0.0f, 1.0f);
    _tw->OnLerp += [this, fromY, toY](float t) {
        if (_rt) Velto::UiRectExt::SetY(*_rt, fromY + std::clamp(t, 0.0f, 1.0f) * (toY - fromY));
    };
    _tw->OnDone += [this, onDone = std::move(onDone)]() mutable {
        // Moved out first: the callback may start the next move, which replaces the tween.
        auto done = std::move(onDone);
        _tw.reset();
        if (done) done();
    };
    _tw->Start();
}

}  // namespace Tiko::IceCream
