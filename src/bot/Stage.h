#pragma once

#include <functional>
#include <string>
#include <vector>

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
    /// Seconds of play a stage that goes round may take over all its rounds: rounds that complete
    /// without until ever holding must not keep the bot for ever.
    float roundsLimit = 120;

    // --- picking the game up where someone else left it
    /// Where the stage is played, as PlaceOf names it ("Menu", "Game/PageMixing"); empty: anywhere.
    /// When the game shows another place the bot goes on from that place's stages instead.
    std::string place;
    /// The game of the run it belongs to, counted from 1; 0: none.
    int game = 0;
    /// Panels the stage opens or needs open ("book", "help"): the bot leaves them open.
    std::vector<std::string> keeps;
    /// Another stage of the same place may be given up for this one when its ready shows; false
    /// for a stage whose ready also shows at other steps.
    bool pickup = true;
    /// Called each time the stage is begun, to forget what an earlier try of it remembered.
    std::function<void()> begin;
};

/// A panel a child may leave open over the game, and how a player closes it.
struct Overlay {
    std::string name;
    Condition open;
    /// What must show before the closing tap (the close button has landed).
    Condition ready;
    std::function<void(const Sight&, Hands&)> close;
};

/// What the bot plays, and the panels it closes when it finds them open.
struct Script {
    std::vector<Stage> stages;
    std::vector<Overlay> overlays;
};

}  // namespace Bot
