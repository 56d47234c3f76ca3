/*
 * Runs the speech bubble as a chain of moves: slide in, wait, slide out, then hide the node. Say,
 * Cheer and SayNow all go through Speak, which finds the line, starts the move, and then sets the
 * picture, voice and pose. One tween slot holds the current move, and the node's active flag tells
 * whether the bubble is up. Init has to come first, because it records the hidden position that
 * the slides start from and return to.
 */
#include "icecream/ZeliGameTalkingPanda.h"

#include <algorithm>
#include <utility>

#include "audio/VCoreExtAudio.h"
#include "audio/VSfxManager.h"
#include "core/Configured.h"
#include "core/UiRectExt.h"
#include "core/VEngine.h"
#include "food/TikoFoodGameController.h"
#include "icecream/ZeliPanda.h"
#include "locale/VLocaleSystem.h"
#include "platform/audio/Audio.h"
#include "platform/io/Resources.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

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
    // Only y matters for the slides: the bubble travels between this height and 0, its shown
    // position.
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

std::string_view ZeliGameTalkingPanda::Pose() const {
    return panda ? ZeliPanda::PoseName(panda->Pose()) : std::string_view{};
}

bool ZeliGameTalkingPanda::SayForStep(std::string_view step) {
    // The first line that lists the step decides; if Say refuses it, later lines are not tried.
    for (const auto& line : lines)
        if (std::find(line.steps.begin(), line.steps.end(), step) != line.steps.end()) return Say(line.key);
    return false;
}

bool ZeliGameTalkingPanda::Say(std::string_view key, std::function<void()> onDone) {
    return Speak(key, {}, std::move(onDone));
}

bool ZeliGameTalkingPanda::Cheer(std::string_view key) {
    return Speak(key, {.withBubble = false}, nullptr);
}

bool ZeliGameTalkingPanda::SayNow(std::string_view key, std::string_view pose, std::function<void()> onDone) {
    return Speak(key, {.now = true, .pose = pose}, std::move(onDone));
}

bool ZeliGameTalkingPanda::Speak(std::string_view key, Way way, std::function<void()> onDone) {
    const ZeliPandaLine* line = Line(key);
    // Checked before anything changes, so a refused line leaves the bubble, voice and pose as they
    // were.
    if (!line || (IsShowing() && !way.now)) return false;
    // The key itself is shown when there is no locale system or no text for it.
    std::string text(key);
    if (_locale)
        if (auto t = _locale->GetText(text)) text = *t;
    if (way.now && IsShowing()) {
        // From where the bubble is now: it rises again, or stays, and the new line takes over.
        const float fromY = _rt ? _rt->AnchoredPosition().y : _initPos.y;
        _tw.reset();
        if (VELTO_CONFIGURED(txtDialog)) txtDialog->text = text;
        // If the bubble is already fully in, this moves from 0 to 0: it stands still for
        // durationShow, and the usual stay follows.
        Move(fromY, 0, 0, [this, onDone = std::move(onDone)]() mutable { Hide(std::move(onDone)); });
    } else {
        Show(text, std::move(onDone));
    }
    // Has to follow Show, which turns the balloon on and the picture off and would undo what is
    // set here.
    if (VELTO_CONFIGURED(bubble)) bubble->SetActive(way.withBubble);
    if (imgPicture) {
        imgPicture->sprite = Platform::Resources::LoadSprite(line->picture);
        imgPicture->GetNode().SetActive(imgPicture->sprite != nullptr);
    }
    // How long the mouth moves when there is no sound player or no clip to measure.
    float voice = 1;
    if (_sfx) {
        if (auto clip = _sfx->GetAudioClip(line->voice)) voice = clip->length;
        _sfx->PlaySound(line->voice);
    }
    if (panda) {
        // The pose lasts while the bubble is up; the mouth moves while the voice sounds.
        const auto asked = ZeliPanda::PoseFromName(way.pose);
        // Covers the slide in and the stay, 0.5 + 2 = 2.5 seconds by default, but not the slide
        // out. A pose name that isn't recognised falls back to the line's own pose.
        panda->Strike(asked ? *asked : line->pose, durationShow + kStayDuration);
        panda->Talk(voice);
    }
    return true;
}

void ZeliGameTalkingPanda::Show(const std::string& text, std::function<void()> onDone) {
    if (IsShowing()) return;
    // A plain text has no picture; Say puts its own in after this.
    if (VELTO_CONFIGURED(imgPicture)) imgPicture->GetNode().SetActive(false);
    if (VELTO_CONFIGURED(bubble)) bubble->SetActive(true);
    GetNode().SetActive(true);
    if (VELTO_CONFIGURED(txtDialog)) txtDialog->text = text;
    Move(_initPos.y, 0, 0, [this, onDone = std::move(onDone)]() mutable { Hide(std::move(onDone)); });
}

void ZeliGameTalkingPanda::Hide(std::function<void()> onDone) {
    Move(0, _initPos.y, kStayDuration, [this, onDone = std::move(onDone)]() mutable {
        auto done = std::move(onDone);
        // The node is still active here, so Say and Show are refused from this callback; SayNow
        // gets through, and its new tween keeps the node from being hidden below.
        if (done) done();
        // The callback may have said the next line.
        if (_tw) return;
        if (VELTO_CONFIGURED(panda)) panda->SetPose(panda->restPose);
        GetNode().SetActive(false);
    });
}

void ZeliGameTalkingPanda::Move(float fromY, float toY, float delay, std::function<void()> onDone) {
    using namespace Velto::Tween;
    _tw.emplace(Timing(durationShow, delay, Easing::Linear), 0.0f, 1.0f);
    _tw->OnLerp += [this, fromY, toY](float t) {
        // Going from -200 to 0, a tween value of 0.25 puts the bubble at -150.
        if (_rt) Velto::UiRectExt::SetY(*_rt, fromY + std::clamp(t, 0.0f, 1.0f) * (toY - fromY));
    };
    _tw->OnDone += [this, onDone = std::move(onDone)]() mutable {
        // Moved out first: the callback may start the next move, which replaces the tween.
        auto done = std::move(onDone);
        _tw.reset();
        if (done) done();
    };
    // Started only once both handlers are attached.
    _tw->Start();
}

}  // namespace Tiko::IceCream
