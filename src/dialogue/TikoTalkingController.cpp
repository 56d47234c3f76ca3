#include "dialogue/TikoTalkingController.h"

#include <algorithm>

#include "core/MathExtensions.h"

namespace Tiko {

TikoTalkingController::TikoTalkingController(const std::vector<TalkingData>& allData,
                                             Velto::Audio::ISceneAudioController& sfx)
    : _sfx(sfx) {
    for (const auto& talk : allData) {
        _data.insert_or_assign(talk.id, talk);
        _tags[talk.tag].push_back(talk);
    }
}

bool TikoTalkingController::Play(std::string_view id) {
    const auto it = _data.find(id);
    if (it == _data.end()) return false;
    Start(it->second);
    return true;
}

bool TikoTalkingController::PlayRandomByTag(std::string_view tag) {
    const auto* list = GetFromTag(tag);
    if (!list || list->empty()) return false;
    const int n = static_cast<int>(list->size());
    const int idx = std::min(static_cast<int>(Velto::MathExtensions::Random01() * n), n - 1);
    Start((*list)[static_cast<size_t>(idx)]);
    return true;
}

const std::vector<TalkingData>* TikoTalkingController::GetFromTag(std::string_view tag) const {
    const auto it = _tags.find(tag);
    return it == _tags.end() ? nullptr : &it->second;
}

void TikoTalkingController::Start(const TalkingData& talk) {
    // A new talk always starts at its first sprite: carrying the old index over would skip mouths
    // or run past the end of a shorter talk.
    _curIdx = 0;
    _timer.reset();
    _timerFired = false;
    _curPlaying = talk;
    _sfx.Play(talk.id);
    SchedulePlay();
}

void TikoTalkingController::SchedulePlay() {
    if (!_curPlaying) return;
    // A talk without sprites still speaks its clip; there is just nothing to show.
    if (_curPlaying->anims.empty()) {
        _curPlaying.reset();
        _timer.reset();
        _curIdx = 0;
        OnDone();
        return;
    }
    auto& anim = _curPlaying->anims[static_cast<size_t>(_curIdx)];
    const float time = anim.duration.GetRand();
    _timer.reset();
    _timerFired = false;
    OnChangeSprite(anim.sprite);
    _timer.emplace(time, 1, [this] { _timerFired = true; });
}

void TikoTalkingController::Update(float dt) {
    if (!_timer) return;
    _timer->Update(dt);
    // Advanced here rather than inside the timer's callback, so the next sprite's timer never
    // replaces the one that is still calling out.
    if (_timerFired) OnSpriteTimer();
}

void TikoTalkingController::OnSpriteTimer() {
    _timerFired = false;
    _timer.reset();
    if (!_curPlaying) return;
    ++_curIdx;
    if (_curIdx < static_cast<int>(_curPlaying->anims.size())) {
        SchedulePlay();
        return;
    }
    _curIdx = 0;
    _curPlaying.reset();
    OnDone();
}

}  // namespace Tiko
