#include "shell/TikoTimeTracker.h"

#include <algorithm>

#include "core/MathExtensions.h"
#include "platform/App.h"
#include "platform/base/Clock.h"

namespace Tiko {

int TikoTimeTracker::Options::TotalDuration() const {
    int total = 0;
    for (int s : Steps) total += s;
    return total;
}

int TikoTimeTracker::Options::LastStep() const {
    if (LastStepIdx < 0 || LastStepIdx >= MaxSteps()) return 0;
    return Steps[static_cast<std::size_t>(LastStepIdx)];
}

TikoTimeTracker::TikoTimeTracker(Options options)
    : _options(std::move(options)),
      _maxDuration(_options.TotalDuration()),
      _curStepIdx(_options.LastStepIdx),
      _curDuration(static_cast<float>(_options.InitDuration)) {
    // Without steps there is nothing to reach: the run is over before it starts.
    if (!_options.Steps.empty()) _timer.emplace(static_cast<float>(_maxDuration));
    if (auto* app = Platform::App::Current())
        _appPause = app->OnPause += [this](bool paused) {
            if (paused)
                Pause();
            else
                Resume();
        };
}

void TikoTimeTracker::Tick(float dt) {
    if (!_timer) return;
    _timer->UpdateTimer(dt);
    _curDuration += dt;
    PublishProgress();
    CheckStep();
}

void TikoTimeTracker::Pause() {
    _lastDateOnPaused = Platform::Clock::NowMilliseconds();
}

void TikoTimeTracker::Resume() {
    // Each pause is counted once: a second Resume, or one without a Pause, adds nothing.
    if (!_lastDateOnPaused) return;
    const double away = (Platform::Clock::NowMilliseconds() - *_lastDateOnPaused) / 1000.0;
    _lastDateOnPaused.reset();
    if (!_timer || away < 1.0) return;
    // Whole seconds only; anything beyond the total is cut before it can overflow an int.
    const int seconds = away >= _maxDuration ? _maxDuration : static_cast<int>(away);
    _curDuration =
        std::clamp(_curDuration + static_cast<float>(seconds), 0.0f, static_cast<float>(_maxDuration));
    _timer->UpdateTimer(static_cast<float>(seconds));
    CheckStep();
}

int TikoTimeTracker::RemainingTime() const {
    // A last tick may overshoot the total; the countdown still stops at zero.
    return std::max(0, _maxDuration - WholeSeconds());
}

std::string TikoTimeTracker::RemainingTimeStr() const {
    return Velto::IntExt::SecToReadableTime(RemainingTime());
}

float TikoTimeTracker::Percentage() const {
    return _maxDuration > 0 ? _curDuration / static_cast<float>(_maxDuration) : 1.0f;
}

int TikoTimeTracker::StepOf(int seconds) const {
    int total = 0;
    for (int i = 0; i < _options.MaxSteps(); ++i) {
        total += _options.Steps[static_cast<std::size_t>(i)];
        if (total > seconds) return i;
    }
    return _options.MaxSteps();
}

void TikoTimeTracker::CheckStep() {
    const int step = StepOf(WholeSeconds());
    if (step <= _curStepIdx) return;
    _curStepIdx = step;
    if (step < _options.MaxSteps()) {
        OnChangeStep(step);
        PublishProgress();
        return;
    }
    _timer.reset();
    Progress.Next(ProgressEv{_maxDuration, 1.0f});
    OnDone();
}

void TikoTimeTracker::PublishProgress() {
    Progress.Next(ProgressEv{WholeSeconds(), Percentage()});
}

}  // namespace Tiko
