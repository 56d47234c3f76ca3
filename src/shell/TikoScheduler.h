#pragma once

#include "core/Event.h"
#include "core/ObservableTimer.h"

namespace Tiko {

/// Raises OnReset every durationBetween seconds of ticked time, for as long as its owner ticks it.
class TikoScheduler {
  public:
    explicit TikoScheduler(float durationBetween);
    TikoScheduler(const TikoScheduler&) = delete;
    TikoScheduler& operator=(const TikoScheduler&) = delete;

    void Tick(float dt);
    /// Starts the current period again from zero; raises nothing.
    void Reset();

    Velto::Event<> OnReset;

  private:
    Velto::Chrono::ObservableTimer _timer;
    float _durationBetween;
    Velto::ScopedSubscription _periodEnd;
};

}  // namespace Tiko
