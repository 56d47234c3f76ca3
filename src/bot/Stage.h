#pragma once

#include <functional>
#include <string>

#include "bot/Condition.h"

namespace Bot {

class Hands;
class Sight;

/// One step of a play-through: wait until something shows, play gestures, wait for their effect,
/// then perhaps keep a picture of the screen.
struct Stage {
    std::string name;
    /// What must show before the gestures; empty: at once.
    Condition ready;
    /// Plays the stage's gestures, looking at the screen as it is when ready holds.
    std::function<void(const Sight&, Hands&)> act;
    /// What the gestures should bring about; empty: their end is enough.
    Condition done;
    /// When set, the stage goes round (ready, act, done, picture) until this holds; it is checked
    /// before each round and while waiting for ready. Pictures of rounds are numbered.
    Condition until;
    /// When set and it holds while waiting for ready, the stage is passed over: no gestures, no
    /// picture (what it waits for will not come this game).
    Condition unless;
    /// When done has not come this many seconds after the gestures ended, act again (the gesture
    /// missed, or the game wants more); 0: wait for done to the time limit.
    float retryAfter = 0;
    /// The picture kept when the stage (or each round) completes; empty: none.
    std::string shot;
    /// Seconds of play a round may take before the bot gives up on the game.
    float timeLimit = 30;
};

}  // namespace Bot
