#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <istream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace Platform {

enum class PointerAction { Down, Move, Up };

/// One pointer event as the app received it. frame counts the frames that had run before it was
/// delivered: 0 is the first frame.
struct RecordedPointer {
    long frame = 0;
    int pointerId = 0;
    PointerAction action = PointerAction::Down;
    Vec2 position;  // screen pixels, origin bottom left
};

/// A run's pointer input as JSON lines: first the screen, {"width":1136,"height":640,"dpi":0}, then
/// one event a line, {"frame":12,"pointer":0,"kind":"down","x":100.5,"y":200}, frames never going
/// backwards. Parse checks the whole text before anything plays, and names the first bad line.
class InputRecording {
  public:
    /// Frames and pointer ids a recording may hold (the backend's finger ids stay below this too).
    // Where long is 32 bits (the browser), its own limit.
    static constexpr long kMaxFrame =
        static_cast<long>(std::min<long long>(1LL << 40, std::numeric_limits<long>::max()));
    static constexpr int kMaxPointerId = 0x3fffffff;

    struct Limits {
        std::size_t maxLineLength = 1024;
        std::size_t maxEvents = 1'000'000;
    };

    int width = 0;
    int height = 0;
    float dpi = 0;  // 0: not known
    std::vector<RecordedPointer> events;

    /// nullopt on the first mistake, with error saying "line N: what is wrong".
    static std::optional<InputRecording> Parse(std::istream& in, std::string& error, const Limits& limits);
    static std::optional<InputRecording> Parse(std::istream& in, std::string& error) {
        return Parse(in, error, Limits{});
    }
    static std::optional<InputRecording> Load(const std::filesystem::path& file, std::string& error);

    static std::string HeaderLine(int width, int height, float dpi);
    static std::string EventLine(const RecordedPointer& e);
};

/// Writes a recording as the run goes, a line at a time and flushed, so a run that crashes still
/// leaves every event before the crash.
class InputRecorder {
  public:
    /// nullptr, with error set, when the file cannot be written.
    static std::unique_ptr<InputRecorder> Open(const std::filesystem::path& file, int width, int height,
                                               float dpi, std::string& error);
    void Write(const RecordedPointer& e);
    bool Failed() const { return _out.fail(); }

  private:
    InputRecorder() = default;
    std::ofstream _out;
};

/// Plays a recording back in order: each call hands out the events due before the next frame.
class InputPlayer {
  public:
    explicit InputPlayer(std::vector<RecordedPointer> events) : _events(std::move(events)) {}

    /// Calls deliver(event) for every event of frame at most framesRun that has not been played yet.
    template <class F>
    void PlayDue(long framesRun, F&& deliver) {
        while (_next < _events.size() && _events[_next].frame <= framesRun) deliver(_events[_next++]);
    }
    bool Done() const { return _next >= _events.size(); }
    /// The frame of the last event; -1 when there is none.
    long LastFrame() const { return _events.empty() ? -1 : _events.back().frame; }

  private:
    std::vector<RecordedPointer> _events;
    std::size_t _next = 0;
};

}  // namespace Platform
