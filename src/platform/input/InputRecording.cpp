/*
 * Reads and writes touch recordings as text, one JSON object per line. The first line that is not
 * blank gives the screen size; after it, a line with "dt" is a time step and one without is a
 * pointer event, with frames that never go back. Parse stops at the first bad line and reports its
 * number and the reason. InputRecorder writes the same format, flushing after each line so that a
 * sudden end of the program loses little.
 */
#include "platform/input/InputRecording.h"

#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>
#include <system_error>

namespace Platform {
namespace {

using Json = nlohmann::ordered_json;

const char* NameOf(PointerAction a) {
    switch (a) {
        case PointerAction::Down:
            return "down";
        case PointerAction::Move:
            return "move";
        case PointerAction::Up:
            return "up";
    }
    // Reached by a value that no case names; the result is still a word that ActionNamed can read
    // back.
    return "down";
}

std::optional<PointerAction> ActionNamed(const std::string& s) {
    if (s == "down") return PointerAction::Down;
    if (s == "move") return PointerAction::Move;
    if (s == "up") return PointerAction::Up;
    return std::nullopt;
}

enum class LineRead { Line, TooLong, End };

// Reads one line without ever holding more than limit characters of it: a file of one endless line
// must not fill the memory before it is refused.
LineRead ReadLine(std::istream& in, std::string& line, std::size_t limit) {
    line.clear();
    // Reading from the buffer directly lets a failed read throw through to Load. The istream
    // functions would catch the exception and only set badbit, which is easily taken for the end
    // of the file.
    std::streambuf* buf = in.rdbuf();
    if (!buf) return LineRead::End;
    bool any = false;
    for (int c = buf->sbumpc(); c != std::char_traits<char>::eof(); c = buf->sbumpc()) {
        any = true;
        if (c == '\n') return LineRead::Line;
        // Tested after the newline, so a line of exactly limit characters passes: with a limit of
        // 5, "abcde" is read and "abcdef" is refused at the f.
        if (line.size() >= limit) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
    // A last line without a newline still counts; End means that nothing at all was left to read.
    return any ? LineRead::Line : LineRead::End;
}

bool Blank(const std::string& s) {
    // The carriage return counts as blank, so empty lines in a file with Windows line ends are
    // skipped too.
    return s.find_first_not_of(" \t\r") == std::string::npos;
}

// A whole number member within [lo, hi]; otherwise what is wrong with it, in words.
std::optional<std::string> WholeNumber(const Json& j, const char* key, long lo, long hi, long& out) {
    const auto it = j.find(key);
    if (it == j.end()) return std::string("\"") + key + "\" is missing";
    // 5.0 is refused as well, because the parser stores it as a floating point number.
    if (!it->is_number_integer()) return std::string("\"") + key + "\" must be a whole number";
    // A number too large for long long wraps to a negative one, which the range check refuses
    // because the callers' lower bounds are 0 or 64.
    const auto v = it->get<long long>();
    if (v < lo || v > hi)
        return std::string("\"") + key + "\" must be between " + std::to_string(lo) + " and " +
               std::to_string(hi) + ", not " + std::to_string(v);
    out = static_cast<long>(v);
    return std::nullopt;
}

std::optional<std::string> Coordinate(const Json& j, const char* key, float& out) {
    const auto it = j.find(key);
    if (it == j.end()) return std::string("\"") + key + "\" is missing";
    if (!it->is_number()) return std::string("\"") + key + "\" must be a number";
    const double v = it->get<double>();
    // Far outside any screen is a broken file, not a finger.
    if (!std::isfinite(v) || std::abs(v) > 1e6) return std::string("\"") + key + "\" is out of range";
    out = static_cast<float>(v);
    return std::nullopt;
}

}  // namespace

std::optional<InputRecording> InputRecording::Parse(std::istream& in, std::string& error,
                                                    const Limits& limits) {
    InputRecording rec;
    std::string line;
    long number = 0;
    long lastFrame = 0;
    bool header = false;
    auto fail = [&](const std::string& why) {
        // number is captured by reference, so the message names the line read last. The nullopt
        // lets a check leave Parse with a single return.
        error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    for (;;) {
        const LineRead read = ReadLine(in, line, limits.maxLineLength);
        if (read == LineRead::End) break;
        // Blank lines are counted too, so the number matches the one an editor shows.
        ++number;
        if (read == LineRead::TooLong)
            return fail("longer than " + std::to_string(limits.maxLineLength) + " characters");
        if (Blank(line)) continue;
        // The last argument turns exceptions off: malformed text comes back as a discarded value,
        // tested next.
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded()) return fail("not valid JSON");
        if (!j.is_object()) return fail("not a JSON object");
        if (!header) {
            long w = 0, h = 0;
            if (auto why = WholeNumber(j, "width", 64, 16384, w)) return fail(*why);
            if (auto why = WholeNumber(j, "height", 64, 16384, h)) return fail(*why);
            // The density is optional; without it rec.dpi keeps its initial value.
            if (const auto it = j.find("dpi"); it != j.end()) {
                if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 ||
                    it->get<double>() > 2000)
                    return fail("\"dpi\" must be a density between 0 and 2000");
                rec.dpi = it->get<float>();
            }
            rec.width = static_cast<int>(w), rec.height = static_cast<int>(h);
            header = true;
            continue;
        }
        long frame = 0;
        if (auto why = WholeNumber(j, "frame", 0, kMaxFrame, frame)) return fail(*why);
        // Steps and events share this check. Frames 3, 3, 5 are accepted, while 5 followed by 4 is
        // refused.
        if (frame < lastFrame)
            return fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame));
        lastFrame = frame;
        if (const auto dt = j.find("dt"); dt != j.end()) {
            if (!dt->is_number() || !std::isfinite(dt->get<double>()) || dt->get<double>() < 0 ||
                dt->get<double>() > kMaxStep)
                return fail("\"dt\" must be seconds from 0 to 1");
            // Frames never go back, so an earlier step for this frame can only be the last one
            // stored.
            if (!rec.steps.empty() && rec.steps.back().frame == frame)
                return fail("frame " + std::to_string(frame) + " has a second time step");
            rec.steps.push_back({frame, dt->get<float>()});
            continue;
        }
        if (rec.events.size() >= limits.maxEvents)
            return fail("more than " + std::to_string(limits.maxEvents) + " events");
        RecordedPointer e;
        e.frame = frame;
        long id = 0;
        if (auto why = WholeNumber(j, "pointer", 0, kMaxPointerId, id)) return fail(*why);
        e.pointerId = static_cast<int>(id);
        const auto kind = j.find("kind");
        if (kind == j.end()) return fail("\"kind\" is missing");
        if (!kind->is_string()) return fail("\"kind\" must be \"down\", \"move\" or \"up\"");
        const auto action = ActionNamed(kind->get<std::string>());
        if (!action) return fail("unknown kind \"" + kind->get<std::string>() + "\" (down, move or up)");
        e.action = *action;
        if (auto why = Coordinate(j, "x", e.position.x)) return fail(*why);
        if (auto why = Coordinate(j, "y", e.position.y)) return fail(*why);
        rec.events.push_back(e);
    }
    if (!header) {
        number = 1;
        return fail("the screen size is missing (an empty recording)");
    }
    return rec;
}

std::optional<InputRecording> InputRecording::Load(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // On some systems a folder opens as a stream and fails only when read, so it is ruled out
    // first. If the query itself fails, the result is false and opening the file decides.
    if (std::filesystem::is_directory(file, ec)) {
        error = file.string() + " is a folder, not a recording";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    // A read that fails half way (a device, a file gone from under us) throws from the stream buffer.
    try {
        return Parse(in, error);
    } catch (const std::exception& e) {
        error = "cannot read " + file.string() + ": " + e.what();
    }
    return std::nullopt;
}

std::string InputRecording::HeaderLine(int width, int height, float dpi) {
    Json j;
    j["width"] = width;
    j["height"] = height;
    j["dpi"] = dpi;
    return j.dump();
}

std::string InputRecording::EventLine(const RecordedPointer& e) {
    Json j;
    j["frame"] = e.frame;
    j["pointer"] = e.pointerId;
    j["kind"] = NameOf(e.action);
    j["x"] = e.position.x;
    j["y"] = e.position.y;
    return j.dump();
}

std::string InputRecording::StepLine(const RecordedStep& s) {
    Json j;
    j["frame"] = s.frame;
    // Stored as a double and written with enough digits to give the same float back: 0.1f becomes
    // 0.10000000149011612.
    j["dt"] = s.dt;
    return j.dump();
}

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::filesystem::path& file, int width, int height,
                                                   float dpi, std::string& error) {
    std::unique_ptr<InputRecorder> r(new InputRecorder());
    r->_out.open(file, std::ios::binary | std::ios::trunc);
    if (r->_out) r->_out << InputRecording::HeaderLine(width, height, dpi) << '\n' << std::flush;
    // One test covers both a failed open and a failed header write, since the stream keeps its
    // error state.
    if (!r->_out) {
        error = "cannot write " + file.string();
        return nullptr;
    }
    return r;
}

void InputRecorder::Write(const RecordedPointer& e) {
    _out << InputRecording::EventLine(e) << '\n' << std::flush;
}

void InputRecorder::WriteStep(long frame, float dt) {
    // Only changes are written. After 0.016 on frame 5, the same step on frame 6 adds nothing and
    // 0.033 on frame 7 adds a line, so a recorded step holds until the next one.
    if (_lastStep == dt) return;
    _lastStep = dt;
    _out << InputRecording::StepLine({frame, dt}) << '\n' << std::flush;
}

}  // namespace Platform
