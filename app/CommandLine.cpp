/*
 * Turns the argument list into a CommandLine, or into one error message at the first thing wrong.
 * A single loop reads the options and checks each value by itself, with the two number parsers
 * refusing anything but a whole match. Rules between options wait until the loop is over, so the
 * order on the command line does not matter. An option given twice keeps its last value.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>

namespace {

bool ParseLong(const std::string& s, long& out) {
    // from_chars stops at the first character that is no digit and still reports success, so the
    // end check is what refuses "12x". An empty string, a leading space or a plus sign fails as
    // well. A minus sign is accepted, which leaves the lower bound to the caller.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool ParseFloat(const std::string& s, float& out) {
    // stof throws on text without a number and on overflow, and both become false here. It also
    // reads "0.5s" as 0.5, which the used count catches, and accepts "inf" and "nan". NaN has to
    // be refused here because the callers' range checks, such as dt <= 0 || dt > 1, are all false
    // for it.
    try {
        std::size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

}  // namespace

// The ranges and pairings written here repeat the checks in ParseCommandLine, so a changed limit
// has to be changed in both.
const char* Usage() {
    return "usage: icecream [options]\n"
           "  --data-dir DIR        where saves go (default: the system's app data folder; runs\n"
           "                        that play by themselves use a fresh folder, removed at exit)\n"
           "  --headless            no window and no audio device\n"
           "  --frames N            run N frames, then exit\n"
           "  --dt SECONDS          fixed frame time instead of the real clock\n"
           "  --unpaced             in a window: frames as fast as they can be drawn, not 60 a\n"
           "                        second; time is the frames' own (--dt, a replay's steps)\n"
           "  --size WxH            screen size in pixels; an upright one asks to turn sideways\n"
           "  --dpi N               screen density in dots per inch (50 to 2000)\n"
           "  --device phone|tablet a typical phone or tablet screen\n"
           "  --screenshot FILE     after the last frame, save it as a PNG\n"
           "  --assets DIR          where the baked assets are (default: next to the program)\n"
           "  --scene NAME          start at this scene instead of the intro\n"
           "  --mode make|decorate  the game's mode to start in\n"
           "  --seed N              seed every random draw (with --dt a run repeats frame for frame)\n"
           "  --record FILE         write every pointer event as JSON lines\n"
           "  --replay FILE         play back pointer events written by --record\n"
           "  --autoplay            the play-through bot plays the game, then exits\n"
           "  --games N             with --autoplay: play N games in a row\n"
           "  --screenshot-dir DIR  with --autoplay: keep a picture of each stage in DIR\n"
           "  --monkey N            headless: N random pointer events on every scene and page the\n"
           "                        game comes to (with --autoplay the bot plays on between them)\n"
           "  --verdicts FILE       headless: write each new recipe the verdict announces as JSON lines\n"
           "  --memory-report       at exit, print the peak resident memory and what held it then:\n"
           "                        pictures, text, decoded sounds and the rest (Linux only)\n"
           "  --help                this text\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    bool gamesGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop's own
        // step then passes over it. The argument is taken whatever it looks like: "--scene
        // --headless" asks for a scene called "--headless". The reference a still names the option
        // after i has moved.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--data-dir") {
            if (!value(cl.dataDir)) return std::nullopt;
            // The comma expression stores the message and then yields nullopt, as in the checks
            // below. An empty value has to be refused because an empty dataDir means that the
            // option was not given.
            if (cl.dataDir.empty()) return error = "--data-dir needs a folder", std::nullopt;
        } else if (a == "--assets") {
            // An empty value passes here and acts like no option at all: FindAssets then searches
            // for the folder itself.
            if (!value(cl.assetDir)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(cl.screenshot)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(cl.scene)) return std::nullopt;
            if (cl.scene.empty()) return error = "--scene needs a scene name", std::nullopt;
        } else if (a == "--mode") {
            if (!value(cl.mode)) return std::nullopt;
            if (cl.mode != "make" && cl.mode != "decorate")
                return error = "--mode takes make or decorate, not '" + cl.mode + "'", std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // Read into a wider type than the seed's 32 bits, so that 4294967296 is seen as too
            // large instead of wrapping to 0. Being unsigned, it makes from_chars refuse a minus
            // sign.
            unsigned long long seed = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (ec != std::errc() || p != v.data() + v.size() || seed > 0xffffffffull)
                return error = "--seed takes a whole number from 0 to 4294967295, not '" + v + "'",
                       std::nullopt;
            cl.seed = static_cast<std::uint32_t>(seed);
        } else if (a == "--record") {
            if (!value(cl.record)) return std::nullopt;
            if (cl.record.empty()) return error = "--record needs a file", std::nullopt;
        } else if (a == "--replay") {
            if (!value(cl.replay)) return std::nullopt;
            if (cl.replay.empty()) return error = "--replay needs a file", std::nullopt;
        } else if (a == "--autoplay") {
            cl.autoplay = true;
        } else if (a == "--memory-report") {
            cl.memoryReport = true;
        } else if (a == "--games") {
            if (!value(v)) return std::nullopt;
            // Range-checked as a long before it is narrowed to int.
            long games = 0;
            if (!ParseLong(v, games) || games < 1 || games > 10000)
                return error = "--games takes a number of games from 1 to 10000, not '" + v + "'",
                       std::nullopt;
            cl.games = static_cast<int>(games);
            // Needed because games is 1 by default, so "--games 1" would otherwise look like no
            // option when the pairing with --autoplay is checked.
            gamesGiven = true;
        } else if (a == "--verdicts") {
            if (!value(cl.verdicts)) return std::nullopt;
            if (cl.verdicts.empty()) return error = "--verdicts needs a file", std::nullopt;
        } else if (a == "--monkey") {
            if (!value(v)) return std::nullopt;
            // The lower bound of 1 keeps 0 free to mean no monkey.
            if (!ParseLong(v, cl.monkey) || cl.monkey < 1 || cl.monkey > 1000000000)
                return error = "--monkey takes a number of events from 1 to 1000000000, not '" + v + "'",
                       std::nullopt;
        } else if (a == "--screenshot-dir") {
            if (!value(cl.screenshotDir)) return std::nullopt;
            if (cl.screenshotDir.empty()) return error = "--screenshot-dir needs a folder", std::nullopt;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // A negative count is refused because -1 stands for no limit. Zero is allowed: a
            // headless run then skips its frame loop.
            if (!ParseLong(v, cl.frames) || cl.frames < 0)
                return error = "--frames takes a whole number of frames, not '" + v + "'", std::nullopt;
        } else if (a == "--dt") {
            if (!value(v)) return std::nullopt;
            // Zero is refused because a dt of 0 means real time; exactly 1 is still accepted.
            if (!ParseFloat(v, cl.dt) || cl.dt <= 0 || cl.dt > 1)
                return error = "--dt takes seconds between 0 and 1, not '" + v + "'", std::nullopt;
        } else if (a == "--unpaced") {
            cl.unpaced = true;
        } else if (a == "--dpi") {
            if (!value(v)) return std::nullopt;
            if (!ParseFloat(v, cl.dpi) || cl.dpi < 50 || cl.dpi > 2000)
                return error = "--dpi takes a density from 50 to 2000 dots per inch, not '" + v + "'",
                       std::nullopt;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            // Splits at the first x, so "1136x640" gives 1136 and 640. In "100x200x300" the second
            // part is "200x300", which ParseLong refuses, and "100x" leaves an empty second part,
            // which fails too. The test for a missing x comes first so that the substrings are
            // taken only around a real one.
            const auto x = v.find('x');
            long w = 0, h = 0;
            if (x == std::string::npos || !ParseLong(v.substr(0, x), w) || !ParseLong(v.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 16384 || h > 16384)
                return error = "--size takes WIDTHxHEIGHT in pixels, like 1136x640, not '" + v + "'",
                       std::nullopt;
            cl.width = static_cast<int>(w);
            cl.height = static_cast<int>(h);
            // Lets a typed 1136x640 be told from the same default size.
            cl.sizeGiven = true;
        } else if (a == "--device") {
            if (!value(cl.device)) return std::nullopt;
            if (cl.device != "phone" && cl.device != "tablet")
                return error = "--device takes phone or tablet, not '" + cl.device + "'", std::nullopt;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Both options matter only to the bot. When both are given without it, the message names
    // --games.
    if (!cl.autoplay && (gamesGiven || !cl.screenshotDir.empty()))
        return error = std::string(gamesGiven ? "--games" : "--screenshot-dir") + " goes with --autoplay",
               std::nullopt;
    if (cl.unpaced && cl.headless)
        return error = "--unpaced goes with a window (headless frames are never paced)", std::nullopt;
    if (cl.monkey > 0 && !cl.headless) return error = "--monkey goes with --headless", std::nullopt;
    if (!cl.verdicts.empty() && !cl.headless) return error = "--verdicts goes with --headless", std::nullopt;
    // Only one source of input may lead the game, so a replay excludes the monkey here and the bot
    // below. The monkey and the bot may go together, because PlayHeadless hands the bot to the
    // tour.
    if (cl.monkey > 0 && !cl.replay.empty())
        return error = "--monkey and --replay both play the game; choose one", std::nullopt;
    if (cl.autoplay && !cl.replay.empty())
        return error = "--autoplay and --replay both play the game; choose one", std::nullopt;
    return cl;
}
