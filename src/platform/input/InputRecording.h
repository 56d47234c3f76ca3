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

#include "platform/base/Math.h"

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

/// The time step of one frame, as the app ran it: it holds from `frame` until the next step given.
struct RecordedStep {
    long frame = 0;
    float dt = 0;
};

/// A run's pointer input as JSON lines: first the screen, {"width":1136,"height":640,"dpi":0}, then
/// one event a line, {"frame":12,"pointer":0,"kind":"down","x":100.5,"y":200}, and the frames' time
/// steps, {"frame":12,"dt":0.0167}, each written when it changes; frames never go backwards. Recordings
/// without steps (older ones, hand-written scripts) play at the run's own frame time. Parse checks the
/// whole text before anything plays, and names the first bad line.
class InputRecording {
  public:
    /// Ten hours of frames at 60 fps: a frame beyond it is a broken file, and would hold a replay that
    /// runs until its last frame for ever.
    static constexpr long kMaxFrame = 10L * 60 * 60 * 60;
    /// Pointer ids a recording may hold (the backend's finger ids stay below this too).
    static constexpr int kMaxPointerId = 0x3fffffff;
    /// The longest frame a step may say: what --dt allows. A step may be 0 (two frames at one moment of
    /// the clock).
    static constexpr float kMaxStep = 1.0f;

    struct Limits {
        std::size_t maxLineLength = 1024;
        std::size_t maxEvents = 1'000'000;
    };

    int width = 0;
    int height = 0;
    float dpi = 0;  // 0: not known
    std::vector<RecordedPointer> events;
    /// At most one a frame, frames rising.
    std::vector<RecordedStep> steps;

    /// nullopt on the first mistake, with error saying "line N: what is wrong".
    static std::optional<InputRecording> Parse(std::istream& in, std::string& error, const Limits& limits);
    static std::optional<InputRecording> Parse(std::istream& in, std::string& error) {
        return Parse(in, error, Limits{});
    }
    static std::optional<InputRecording> Load(const std::filesystem::path& file, std::string& error);

    static std::string HeaderLine(int width, int height, float dpi);
    static std::string EventLine(const RecordedPointer& e);
    static std::string StepLine(const RecordedStep& s);
};

/// Writes a recording as the run goes, a line at a time and flushed, so a run that crashes still
/// leaves every event before the crash.
class InputRecorder {
  public:
    /// nullptr, with error set, when the file cannot be written.
    static std::unique_ptr<InputRecorder> Open(const std::filesystem::path& file, int width, int height,
                                               float dpi, std::string& error);
    void Write(const RecordedPointer& e);
    /// The time step of the frame about to run; written only when it differs from the last one.
    void WriteStep(long frame, float dt);
    bool Failed() const { return _out.fail(); }

  private:
    InputRecorder() = default;
    std::ofstream _out;
    std::optional<float> _lastStep;
};

/// Plays a recording back in order: each call hands out the events due before the next frame.
class InputPlayer {
  public:
    explicit InputPlayer(std::vector<RecordedPointer> events, std::vector<RecordedStep> steps = {})
        : _events(std::move(events)), _steps(std::move(steps)) {}

    /// Calls deliver(event) for every event of frame at most framesRun that has not been played yet.
    template <class F>
    void PlayDue(long framesRun, F&& deliver) {
        while (_next < _events.size() && _events[_next].frame <= framesRun) deliver(_events[_next++]);
    }
    bool Done() const { return _next >= _events.size(); }
    /// The frame of the last event or step; -1 when there is none.
    long LastFrame() const {
        return std::max(_events.empty() ? -1 : _events.back().frame,
                        _steps.empty() ? -1 : _steps.back().frame);
    }
    bool HasSteps() const { return !_steps.empty(); }
    /// The recorded time step of `frame` (frames run before it); `fallback` before the first step.
    /// Frames are asked in rising order.
    float StepAt(long frame, float fallback) {
        while (_nextStep < _steps.size() && _steps[_nextStep].frame <= frame) _step = _steps[_nextStep++].dt;
        return _step.value_or(fallback);
    }

  private:
    std::vector<RecordedPointer> _events;
    std::vector<RecordedStep> _steps;
    std::size_t _next = 0;
    std::size_t _nextStep = 0;
    std::optional<float> _step;
};

}  // namespace Platform
