#pragma once

#include <deque>
#include <vector>

#include "bot/Gesture.h"

namespace Bot {

/// The bot's fingers: gestures played one after another, and others alongside them (a second finger
/// resting on the screen while the first one stirs).
class Hands {
  public:
    /// After everything played with Play before it.
    void Play(Gesture g) { _sequence.push_back(std::move(g)); }
    /// From now, together with whatever else plays.
    void Alongside(Gesture g) { _alongside.push_back(std::move(g)); }
    bool Busy() const { return !_sequence.empty() || !_alongside.empty(); }

    /// Queues this frame's pointer events of every gesture playing.
    void Step(Platform::App& app, float dt);
    /// Lifts every finger and forgets what was still to come.
    void Release(Platform::App& app);

  private:
    std::deque<Gesture> _sequence;
    std::vector<Gesture> _alongside;
};

}  // namespace Bot
