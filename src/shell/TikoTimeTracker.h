#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Timer.h"
#include "core/VObservable.h"

namespace Tiko {

/// Follows a run of consecutive steps of playing time (a reward that unlocks after ten minutes,
/// then twenty more ...). It advances with frame time and, because frame time stops while the app
/// is in the background, catches up with the wall-clock time spent there when the app comes back.
///
/// It follows the app going to the background by itself; owners may also call Pause and Resume.
class TikoTimeTracker {
  public:
    struct Options {
        /// Seconds already spent when the tracker is made.
        int InitDuration = 0;
        /// Step already reached when the tracker is made.
        int LastStepIdx = 0;
        /// Seconds of each step, in order.
        std::vector<int> Steps;

        int TotalDuration() const;
        int MaxSteps() const { return static_cast<int>(Steps.size()); }
        /// Seconds of step LastStepIdx; 0 when there is no such step.
        int LastStep() const;
    };

    struct ProgressEv {
        /// Whole seconds spent.
        int Duration = 0;
        /// Spent out of the total.
        float Percentage = 0;
        bool operator==(const ProgressEv&) const = default;
    };

    explicit TikoTimeTracker(Options options);
    TikoTimeTracker(const TikoTimeTracker&) = delete;
    TikoTimeTracker& operator=(const TikoTimeTracker&) = delete;

    void Tick(float dt);
    void Pause();
    void Resume();

    /// Raised once, when the time reaches the end of the last step.
    Velto::Event<> OnDone;
    /// Raised with the new step when the time enters it.
    Velto::Event<int> OnChangeStep;
    /// Empty until the first tick.
    Velto::VObservable<std::optional<ProgressEv>> Progress;

    int MaxDuration() const { return _maxDuration; }
    int CurStepIdx() const { return _curStepIdx; }
    bool IsDone() const { return !_timer.has_value(); }
    int RemainingTime() const;
    std::string RemainingTimeStr() const;
    float Percentage() const;

  private:
    int WholeSeconds() const { return static_cast<int>(_curDuration); }
    int StepOf(int seconds) const;
    void CheckStep();
    void PublishProgress();

    Options _options;
    int _maxDuration;
    int _curStepIdx;
    std::optional<Velto::Chrono::Timer> _timer;
    float _curDuration;
    /// Wall-clock milliseconds at the last pause not yet resumed.
    std::optional<double> _lastDateOnPaused;
    Velto::ScopedSubscription _appPause;
};

}  // namespace Tiko
