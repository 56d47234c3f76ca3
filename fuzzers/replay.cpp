// Replay files (--replay): a file is taken whole or refused at its first bad line, and what is taken is
// exactly what --record would write back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/input/InputRecording.h"

namespace {

using Platform::InputRecording;
using Platform::RecordedPointer;
using Platform::RecordedStep;

std::optional<InputRecording> ParseText(const std::string& text, std::string& error,
                                        const InputRecording::Limits& limits) {
    std::istringstream in(text);
    return InputRecording::Parse(in, error, limits);
}

/// The line number of "line N: why", or 0 when the message has no such form.
long LineNamed(const std::string& error) {
    if (error.rfind("line ", 0) != 0) return 0;
    char* end = nullptr;
    const long n = std::strtol(error.c_str() + 5, &end, 10);
    return end && end[0] == ':' && end[1] == ' ' && end[2] != '\0' ? n : 0;
}

/// The first `lines` lines of text, each with its line break.
std::string FirstLines(const std::string& text, long lines) {
    std::size_t at = 0;
    for (long i = 0; i < lines && at < text.size(); ++i) {
        const std::size_t br = text.find('\n', at);
        at = br == std::string::npos ? text.size() : br + 1;
    }
    return text.substr(0, at);
}

long LineCount(const std::string& text) {
    long n = 0;
    for (char c : text) n += c == '\n';
    return n + (text.empty() || text.back() == '\n' ? 0 : 1);
}

bool Same(const RecordedPointer& a, const RecordedPointer& b) {
    return a.frame == b.frame && a.pointerId == b.pointerId && a.action == b.action &&
           a.position.x == b.position.x && a.position.y == b.position.y;
}

bool Plausible(const InputRecording& rec, const InputRecording::Limits& limits) {
    if (rec.width < 64 || rec.width > 16384 || rec.height < 64 || rec.height > 16384) return false;
    if (!std::isfinite(rec.dpi) || rec.dpi < 0 || rec.dpi > 2000) return false;
    if (rec.events.size() > limits.maxEvents) return false;
    long last = 0;
    for (const RecordedPointer& e : rec.events) {
        if (e.frame < last || e.frame > InputRecording::kMaxFrame) return false;
        if (e.pointerId < 0 || e.pointerId > InputRecording::kMaxPointerId) return false;
        if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y) || std::abs(e.position.x) > 1e6f ||
            std::abs(e.position.y) > 1e6f)
            return false;
        last = e.frame;
    }
    long lastStep = -1;
    for (const RecordedStep& step : rec.steps) {
        if (step.frame <= lastStep || step.frame > InputRecording::kMaxFrame) return false;
        if (!std::isfinite(step.dt) || step.dt < 0 || step.dt > InputRecording::kMaxStep) return false;
        lastStep = step.frame;
    }
    return true;
}

void CheckWith(const std::string& text, const InputRecording::Limits& limits) {
    std::string error;
    const auto rec = ParseText(text, error, limits);
    if (!rec) {
        const long line = LineNamed(error);
        Fuzz::Check(line >= 1, "a refused file names a line and what is wrong with it");
        Fuzz::Check(line <= std::max(1L, LineCount(text)), "the line named is in the file");
        // Nothing before the named line was wrong: the file cut just before it reads (once it has its
        // screen), and the file cut just after it is refused for the same reason.
        std::string before;
        const auto head = ParseText(FirstLines(text, line - 1), before, limits);
        Fuzz::Check(head.has_value() || LineNamed(before) == 1, "every line before the one named is good");
        std::string cut;
        Fuzz::Check(!ParseText(FirstLines(text, line), cut, limits) && cut == error,
                    "the named line is where the file goes wrong");
        return;
    }
    Fuzz::Check(error.empty(), "a file that reads leaves no error");
    Fuzz::Check(Plausible(*rec, limits), "what reads is a screen and events a finger could make");

    // What --record writes of it reads back the same.
    std::string written = InputRecording::HeaderLine(rec->width, rec->height, rec->dpi) + "\n";
    for (const RecordedStep& step : rec->steps) written += InputRecording::StepLine(step) + "\n";
    for (const RecordedPointer& e : rec->events) written += InputRecording::EventLine(e) + "\n";
    // (Its lines may be longer than the ones read, never longer than the usual limit.)
    std::string again;
    const auto back = ParseText(written, again, {.maxEvents = limits.maxEvents});
    Fuzz::Check(back.has_value(), "a recording written again reads");
    Fuzz::Check(back->width == rec->width && back->height == rec->height && back->dpi == rec->dpi,
                "the screen reads back the same");
    Fuzz::Check(back->events.size() == rec->events.size(), "every event reads back");
    Fuzz::Check(back->steps.size() == rec->steps.size(), "every time step reads back");
    for (std::size_t i = 0; i < rec->steps.size(); ++i)
        Fuzz::Check(back->steps[i].frame == rec->steps[i].frame && back->steps[i].dt == rec->steps[i].dt,
                    "every time step reads back the same");
    for (std::size_t i = 0; i < rec->events.size(); ++i)
        Fuzz::Check(Same(back->events[i], rec->events[i]), "every event reads back the same");

    // Played back, each event comes out once, in order, never before its frame.
    Platform::InputPlayer player(rec->events, rec->steps);
    std::size_t played = 0;
    const long last = player.LastFrame();
    Fuzz::Check(last == std::max(rec->events.empty() ? -1 : rec->events.back().frame,
                                 rec->steps.empty() ? -1 : rec->steps.back().frame),
                "the last frame is the last event's or time step's");
    for (long frame : {0L, last / 2, last}) {
        player.PlayDue(frame, [&](const RecordedPointer& e) {
            Fuzz::Check(played < rec->events.size() && Same(e, rec->events[played]), "events play in order");
            Fuzz::Check(e.frame <= frame, "no event plays before its frame");
            ++played;
        });
    }
    Fuzz::Check(played == rec->events.size() && player.Done(), "every event plays by the last frame");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = Fuzz::Bytes(data, size);
    CheckWith(text, {});
    // Tight limits, so the refusals of long lines and of too many events are reached too.
    CheckWith(text, {.maxLineLength = 48, .maxEvents = 3});
    return 0;
}
