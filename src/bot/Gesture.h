#pragma once

#include <vector>

#include "platform/base/Math.h"

namespace Platform {
class App;
}

namespace Bot {

/// One finger's press, from touching down to lifting, along a path in time; or, without a press, a
/// pause. Stepped once per frame, it queues the pointer events a finger would make through the app's
/// input queue: down on the first step, a move whenever the finger's place changed, up at the end.
class Gesture {
  public:
    /// Touch and lift at the same place a moment later.
    static Gesture Tap(Platform::Vec2 at, int pointer = 0);
    /// Rest a finger on one place.
    static Gesture Hold(Platform::Vec2 at, float seconds, int pointer = 0);
    /// Through the points at an even speed.
    static Gesture Drag(const std::vector<Platform::Vec2>& points, float seconds, int pointer = 0);
    /// Round a centre, starting to its right and turning anticlockwise (negative turns: clockwise).
    static Gesture Circle(Platform::Vec2 centre, float radius, float turns, float seconds, int pointer = 0);
    /// No finger on the screen.
    static Gesture Pause(float seconds);

    /// Touches down at a place; the calls below extend the same press.
    static Gesture Press(Platform::Vec2 at, int pointer = 0);
    Gesture& MoveTo(Platform::Vec2 to, float seconds);
    Gesture& Stay(float seconds);
    Gesture& CircleAround(Platform::Vec2 centre, float turns, float seconds);

    /// Queues this frame's events; dt is the time since the previous step. True once finished.
    bool Step(Platform::App& app, float dt);
    /// Lifts the finger at once, if it is down.
    void Cancel(Platform::App& app);

    bool Finished() const { return _finished; }
    bool Pressing() const { return _press; }
    int Pointer() const { return _pointer; }
    float Duration() const { return _keys.empty() ? 0 : _keys.back().t; }
    Platform::Vec2 PositionAt(float t) const;

  private:
    struct Key {
        float t;
        Platform::Vec2 pos;
    };

    Gesture(int pointer, bool press, Platform::Vec2 at) : _pointer(pointer), _press(press) {
        _keys.push_back({0, at});
    }
    Platform::Vec2 End() const { return _keys.back().pos; }

    std::vector<Key> _keys;
    int _pointer = 0;
    bool _press = true;
    bool _started = false;
    bool _finished = false;
    float _t = 0;
    Platform::Vec2 _sent;
};

}  // namespace Bot
