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
///
/// It plays on from wherever the game is: before each step it closes the panels a child left open
/// (those its stage does not keep), goes on from the stages of the place showing when that is not its
/// stage's, and gives a stage up for a later one of the same place whose ready shows (the step was
/// played by someone else).
class Player {
  public:
    Player(Platform::App& app, std::vector<Stage> stages);
    Player(Platform::App& app, Script script);

    /// Plays these from their first stage on, from wherever the game is now.
    void Play(Script script);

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
    /// Times the bot went on from another stage than the next one, and panels it closed.
    int Jumps() const { return _jumps; }
    int Closed() const { return _closed; }

  private:
    enum class Phase { Waiting, Acting, Checking };

    void BeginStage();
    void BeginRound();
    void CompleteRound();
    void Fail(const std::string& waitingFor);
    void GiveUp(std::string failure);
    void JumpTo(std::size_t stage);

    /// The place showing, once it has shown for a moment; empty between places.
    std::string SteadyPlace() const;
    void WatchPlace();
    /// Closes a panel the stage does not keep; true while one is open.
    bool CloseOverlays();
    /// Goes on from the stages of the place showing; true when it moved to another stage.
    bool FollowPlace();
    /// Gives the stage up for another of its place whose ready shows; true when it did.
    bool PickUp(double waited);

    Platform::App& _app;
    Sight _sight;
    Hands _hands;
    std::vector<Stage> _stages;
    std::vector<Overlay> _overlays;
    std::size_t _stage = 0;
    Phase _phase = Phase::Waiting;
    int _round = 0;
    double _roundStart = 0;
    double _stageStart = 0;
    double _checkStart = 0;
    double _progress = 0;  // when a round last completed
    bool _failed = false;
    std::string _failure;
    int _shots = 0;
    std::optional<std::string> _shot;

    std::string _place;
    double _placeSince = 0;
    std::string _closing;  // the overlay being closed
    double _closingSince = 0;
    double _tapped = -1e9;  // the last closing or home tap
    Condition _homeLanded;
    int _jumps = 0;
    int _closed = 0;
};

}  // namespace Bot
