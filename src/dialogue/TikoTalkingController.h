#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/ISceneAudioController.h"
#include "core/Event.h"
#include "core/PeriodicTimer.h"
#include "dialogue/TalkingData.h"

namespace Tiko {

/// Makes a character talk: plays the voice clip and flips through the mouth sprites alongside it.
/// Plain logic; the owner hooks up OnChangeSprite and calls Update every frame.
class TikoTalkingController {
  public:
    Velto::Event<std::shared_ptr<const Platform::Sprite>> OnChangeSprite;
    Velto::Event<> OnDone;

    TikoTalkingController(const std::vector<TalkingData>& allData, Velto::Audio::ISceneAudioController& sfx);

    bool Play(std::string_view id);
    bool PlayRandomByTag(std::string_view tag);
    const std::vector<TalkingData>* GetFromTag(std::string_view tag) const;
    void SchedulePlay();
    void Update(float dt);

    bool IsTalking() const { return _curPlaying.has_value(); }
    int CurIdx() const { return _curIdx; }

  private:
    void Start(const TalkingData& talk);
    void OnSpriteTimer();

    std::map<std::string, TalkingData, std::less<>> _data;
    std::map<std::string, std::vector<TalkingData>, std::less<>> _tags;
    int _curIdx = 0;
    std::optional<TalkingData> _curPlaying;
    std::optional<Velto::Chrono::PeriodicTimer> _timer;
    bool _timerFired = false;
    Velto::Audio::ISceneAudioController& _sfx;
};

}  // namespace Tiko
