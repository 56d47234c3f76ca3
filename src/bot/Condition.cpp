/*
 * Builds the questions the bot asks about the screen, each a pair of words and a test that runs
 * later against a Sight. Most tests look at the present frame alone, while Settled and Landed also
 * remember when stillness began and so need to be asked repeatedly. The operators join both the
 * words and the tests into a new condition.
 */
#include "bot/Condition.h"

#include <memory>
#include <optional>
#include <utility>

#include "bot/Sight.h"

namespace Bot {

Condition Shows(std::string path) {
    return {path + " shows", [path](const Sight& s) { return s.Shows(path); }};
}

Condition Gone(std::string path) {
    return {path + " is gone", [path](const Sight& s) { return !s.Shows(path); }};
}

Condition OnScreen(std::string path) {
    return {path + " is on screen", [path](const Sight& s) { return s.OnScreen(path); }};
}

Condition Settled(std::string path, float seconds) {
    struct Memory {
        std::optional<Look> last;
        double since = 0;
    };
    // Held by pointer because copies of the condition must go on sharing one clock, and the lambda
    // could not change a plain captured value.
    auto memory = std::make_shared<Memory>();
    return {path + " has come to rest on screen", [path, seconds, memory](const Sight& s) {
                const auto look = s.OnScreen(path) ? s.LookOf(path) : std::nullopt;
                if (!look) {
                    memory->last.reset();
                    return false;
                }
                // The first look differs from the empty memory, so it starts the clock. Seen at
                // 10.0 with 0.25 seconds to wait, the node holds from 10.25; a change at 10.2
                // moves that to 10.45.
                if (memory->last != look) {
                    memory->last = look;
                    memory->since = s.Now();
                }
                return s.Now() - memory->since >= seconds;
            }};
}

Condition Seen(std::string path) {
    return {path + " can be seen", [path](const Sight& s) {
                const auto look = s.OnScreen(path) ? s.LookOf(path) : std::nullopt;
                return look && look->size.x > 0 && look->size.y > 0 && look->alpha > 0;
            }};
}

Condition Landed(std::string path, float seconds) {
    struct Memory {
        std::optional<Platform::Vec2> last;
        double since = 0;
    };
    auto memory = std::make_shared<Memory>();
    return {path + " has landed", [path, seconds, memory](const Sight& s) {
                const auto look = s.OnScreen(path) ? s.LookOf(path) : std::nullopt;
                // A node without size or opacity loses its clock, so only time spent visible
                // counts.
                if (!look || look->size.x <= 0 || look->size.y <= 0 || look->alpha <= 0) {
                    memory->last.reset();
                    return false;
                }
                if (memory->last != look->centre) {
                    memory->last = look->centre;
                    memory->since = s.Now();
                }
                // Being covered does not restart the clock: once the cover goes, a node that kept
                // still holds at once.
                return s.Now() - memory->since >= seconds && s.Uncovered(path);
            }};
}

Condition Reads(std::string path, std::string text) {
    return {path + " reads \"" + text + "\"",
            [path, text](const Sight& s) { return s.Shows(path) && s.TextOf(path) == text; }};
}

Condition operator&&(Condition a, Condition b) {
    return {a.what + " and " + b.what, [a, b](const Sight& s) {
                // Both are asked every frame, so that conditions that watch for stillness keep watching.
                const bool first = a(s), second = b(s);
                return first && second;
            }};
}

// An empty operand makes the whole hold at all times, since an empty condition is true.
Condition operator||(Condition a, Condition b) {
    return {a.what + " or " + b.what, [a, b](const Sight& s) {
                const bool first = a(s), second = b(s);
                return first || second;
            }};
}

Condition operator!(Condition a) {
    return {"not (" + a.what + ")", [a](const Sight& s) { return !a(s); }};
}

}  // namespace Bot
