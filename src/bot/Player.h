#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bot/Hands.h"
#include "bot/Sight.h"
#include "bot/Stage.h"

namespace Platform {
class App;
}

namespace Bot {

/// Plays a list of stages on a running app through its input queue. Call BeforeFrame once before each
/// of the app's frames, and TakeShot after it.
class Player {
  public:
    Player(Platform::App& app, std::vector<Stage> stages);

    /// Looks at the screen, moves the stage on, and queues this frame's pointer events.
    void BeforeFrame();
    /// The file name of the picture due now that the frame has been drawn ("03-book-open.png"); once.
    std::optional<std::string> TakeShot();
    bool ShotDue() const { return _shot.has_value(); }

    bool Finished() const { return _stage >= _stages.size() && !_failed; }
    bool Failed() const { return _failed; }
    /// Which stage got stuck, for how long and what the bot was waiting for.
    const std::string& Failure() const { return _failure; }
    /// The stage being played, empty once finished.
    std::string CurrentStage() const;
    /// Pictures asked for so far.
    int ShotCount() const { return _shots; }

  private:
    enum class Phase { Waiting, Acting, Checking };

    void BeginStage();
    void BeginRound();
    void CompleteRound();
    void Fail(const std::string& waitingFor);

    Platform::App& _app;
    Sight _sight;
    Hands _hands;
    std::vector<Stage> _stages;
    std::size_t _stage = 0;
    Phase _phase = Phase::Waiting;
    int _round = 0;
    double _roundStart = 0;
    double _checkStart = 0;
    bool _failed = false;
    std::string _failure;
    int _shots = 0;
    std::optional<std::string> _shot;
};

}  // namespace Bot
