#pragma once

#include <functional>
#include <string>

namespace Bot {

class Sight;

/// Something a player could see happen, with the words the bot uses when it waits for it in vain.
struct Condition {
    std::string what;
    std::function<bool(const Sight&)> test;

    /// An empty condition always holds.
    bool operator()(const Sight& sight) const { return !test || test(sight); }
    bool Empty() const { return !test; }
};

/// The node is found and active.
Condition Shows(std::string path);
/// The node is missing or inactive.
Condition Gone(std::string path);
/// The node shows with its centre on the screen.
Condition OnScreen(std::string path);
/// The node is on screen and has looked the same (place, size, opacity) for this many seconds: it
/// has arrived and finished fading in.
Condition Settled(std::string path, float seconds = 0.25f);
/// The node is on screen with a size and not see-through: its picture has popped or faded in.
Condition Seen(std::string path);
/// What a finger may tap: the node is on screen with a size and not see-through, its centre has kept
/// its place for this many seconds (a wobble in place still counts) and nothing drawn over it takes
/// the touch first. A button still sliding or flying in has not landed.
Condition Landed(std::string path, float seconds = 0.25f);
/// The node's text reads this.
Condition Reads(std::string path, std::string text);

Condition operator&&(Condition a, Condition b);
Condition operator||(Condition a, Condition b);
Condition operator!(Condition a);

}  // namespace Bot
