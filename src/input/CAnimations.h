#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/ObservableTimer.h"
#include "core/Timer.h"
#include "input/AnimData.h"

namespace Velto::Generic {

/// Plays frame-by-frame animations by id. It only says which sprite to show (CurSprite, every update);
/// its owner puts that sprite on an image or a sprite renderer and calls Update each frame.
class CAnimations {
  public:
    explicit CAnimations(const std::vector<AnimData>& anims);

    Event<std::shared_ptr<const Platform::Sprite>> CurSprite;

    void Play(const std::string& id, std::function<void()> onDone = nullptr);
    /// Stops without calling the onDone of the animation that was playing.
    void Stop();
    void Update(float dt);
    void TryInitDelay();

    bool IsPlaying() const { return _curAnim != nullptr; }
    int CurIdx() const { return _curIdx; }

  private:
    void End();

    std::map<std::string, AnimData> _anims;
    AnimData* _curAnim = nullptr;
    int _curIdx = 0;
    int _counter = 0;
    std::optional<Chrono::ObservableTimer> _timerDelay;
    Chrono::Timer _timer{0.1f};
    std::function<void()> _onDone;
    bool _isBackwards = false;
};

}  // namespace Velto::Generic
