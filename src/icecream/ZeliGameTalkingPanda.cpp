#include "icecream/ZeliGameTalkingPanda.h"

#include <algorithm>
#include <utility>

#include "audio/VCoreExtAudio.h"
#include "audio/VSfxManager.h"
#include "core/UiRectExt.h"
#include "core/VEngine.h"
#include "food/TikoFoodGameController.h"
#include "icecream/ZeliPanda.h"
#include "locale/VLocaleSystem.h"
#include "platform/Audio.h"
#include "platform/Graphic.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/UIRect.h"

namespace Tiko::IceCream {

void ZeliGameTalkingPanda::PreInitGameElement(Tiko::Food::TikoFoodGameController&) {}

void ZeliGameTalkingPanda::InitGameElement(Tiko::Food::TikoFoodGameController& gc) {
    Init(gc.Engine());
}

void ZeliGameTalkingPanda::Init(Velto::VEngine* engine) {
    if (engine) {
        _locale = engine->GetSystem<Velto::VLocaleSystem>(false);
        _sfx = Velto::VCoreExt::GetSfxManager(*engine);
    }
    _rt = GetNode().Rect();
    if (_rt) _initPos = _rt->AnchoredPosition();
    GetNode().SetActive(false);
}

void ZeliGameTalkingPanda::UpdateGameElement(float dt) {
    if (_tw) _tw->Run(dt);
}

bool ZeliGameTalkingPanda::IsShowing() const {
    return GetNode().ActiveSelf();
}

const ZeliPandaLine* ZeliGameTalkingPanda::Line(std::string_view key) const {
    for (const auto& line : lines)
        if (line.key == key) return &line;
    return nullptr;
}

bool ZeliGameTalkingPanda::Say(std::string_view key, std::function<void()> onDone) {
    return Speak(key, true, std::move(onDone));
}

bool ZeliGameTalkingPanda::Cheer(std::string_view key) {
    return Speak(key, false, nullptr);
}

bool ZeliGameTalkingPanda::Speak(std::string_view key, bool withBubble, std::function<void()> onDone) {
    const ZeliPandaLine* line = Line(key);
    if (!line || IsShowing()) return false;
    std::string text(key);
    if (_locale)
        if (auto t = _locale->GetText(text)) text = *t;
    Show(text, std::move(onDone));
    if (bubble) bubble->SetActive(withBubble);
    if (imgPicture) {
        imgPicture->sprite = Platform::Resources::LoadSprite(line->picture);
        imgPicture->GetNode().SetActive(imgPicture->sprite != nullptr);
    }
    float voice = 1;
    if (_sfx) {
        if (auto clip = _sfx->GetAudioClip(line->voice)) voice = clip->length;
        _sfx->PlaySound(line->voice);
    }
    if (panda) {
        // The pose lasts while the bubble is up; the mouth moves while the voice sounds.
        panda->Strike(line->pose, durationShow + kStayDuration);
        panda->Talk(voice);
    }
    return true;
}

void ZeliGameTalkingPanda::Show(const std::string& text, std::function<void()> onDone) {
    if (IsShowing()) return;
    // A plain text has no picture; Say puts its own in after this.
    if (imgPicture) imgPicture->GetNode().SetActive(false);
    if (bubble) bubble->SetActive(true);
    GetNode().SetActive(true);
    if (txtDialog) txtDialog->text = text;
    Move(_initPos.y, 0, 0, [this, onDone = std::move(onDone)]() mutable { Hide(std::move(onDone)); });
}

void ZeliGameTalkingPanda::Hide(std::function<void()> onDone) {
    Move(0, _initPos.y, kStayDuration, [this, onDone = std::move(onDone)]() mutable {
        auto done = std::move(onDone);
        if (done) done();
        GetNode().SetActive(false);
    });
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
