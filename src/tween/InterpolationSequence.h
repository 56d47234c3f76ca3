#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/CapacityData.h"
#include "core/Event.h"
#include "core/VObservable.h"
#include "tween/InterpolationBase.h"

namespace Velto::Tween {

/// Plays interpolations of one value type one after another through a single `OnLerp`.
///
/// Every step costs at least one update of its own: the update that finishes a step counts it in
/// `Progress` and forwards nothing (a step's exact end value reaches only the step's own `OnLerp`;
/// owners that need it subscribe to the step or set the end state in `OnDone`). The next step
/// begins on the following update.
///
/// The sequence owns its steps; `Steps()` gives access to them for subscribing to their own
/// callbacks. Stepping never allocates.
template <class TInterpolation, class TType>
requires std::derived_from<TInterpolation, InterpolationBase<TType>>
class InterpolationSequence final {
  public:
    explicit InterpolationSequence(std::vector<TInterpolation> steps, bool autoStart = true)
        : _steps(std::move(steps)), _current(_steps.size()) {
        if (autoStart) Start();
    }
    /// The steps as an argument list; started at once.
    template <class... S>
    requires(sizeof...(S) > 0 && (std::same_as<std::remove_cvref_t<S>, TInterpolation> &&
                                  ...)) explicit InterpolationSequence(S&&... steps)
        : _current(0) {
        _steps.reserve(sizeof...(S));
        (_steps.push_back(std::forward<S>(steps)), ...);
        Start();
    }

    /// (Re)starts from the first step. All steps are started together, so the `OnStart` of every
    /// step without a delay is raised now, in step order.
    void Start() {
        _current = 0;
        for (auto& step : _steps) step.Start();
        _progress.Next(CapacityData(static_cast<int>(_steps.size())));
    }

    /// False only when no step is left at the time of the call.
    bool Update(float dt) {
        if (_current >= _steps.size()) return false;
        TInterpolation& step = _steps[_current];
        if (step.Run(dt)) {
            OnLerp(step.Lerp());
            return true;
        }
        // A step waiting out its own start delay reports nothing but is not finished: keep it.
        if (step.IsPlaying()) return true;
        ++_current;
        CapacityData progress = _progress.Value();
        progress.Add();
        _progress.Next(progress);
        if (_current < _steps.size()) return true;
        OnDone();
        return true;
    }

    /// Finished steps out of all steps; 0 of 0 for an empty sequence.
    const VObservable<CapacityData>& Progress() const { return _progress; }

    std::vector<TInterpolation>& Steps() { return _steps; }
    const std::vector<TInterpolation>& Steps() const { return _steps; }

    bool IsFinished() const { return _current >= _steps.size(); }

    Event<TType> OnLerp;
    Event<> OnDone;

  private:
    std::vector<TInterpolation> _steps;
    std::size_t _current;
    VObservable<CapacityData> _progress{CapacityData(0)};
};

}  // namespace Velto::Tween
