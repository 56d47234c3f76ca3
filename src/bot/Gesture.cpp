/*
 * Builds a finger's path as a list of timed key positions and plays it back frame by frame as
 * pointer events. The makers start from one key at time zero, and the chained calls append keys
 * timed from the current end. Step then runs a clock along the keys, while Cancel cuts the
 * playback short.
 */
#include "bot/Gesture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/App.h"

namespace Bot {

using Platform::Vec2;

namespace {

// Long enough for the press to be seen on its own frame, short enough to read as a tap.
constexpr float kTapSeconds = 0.05f;
// Points per turn of a circle: round enough for the stirrers to follow.
constexpr int kCircleSteps = 24;

}  // namespace

Gesture Gesture::Tap(Vec2 at, int pointer) {
    return Press(at, pointer).Stay(kTapSeconds);
}

Gesture Gesture::Hold(Vec2 at, float seconds, int pointer) {
    return Press(at, pointer).Stay(seconds);
}

Gesture Gesture::Drag(const std::vector<Vec2>& points, float seconds, int pointer) {
    if (points.empty()) return Pause(seconds);
    Gesture g = Press(points.front(), pointer);
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) length += Vec2::Distance(points[i - 1], points[i]);
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Time is shared by leg length, which keeps the speed even: legs of 3 and 1 over 2 seconds
        // take 1.5 and 0.5. When all points coincide, equal shares avoid dividing by zero.
        const float part = length > 0 ? Vec2::Distance(points[i - 1], points[i]) / length
                                      : 1.0f / static_cast<float>(points.size() - 1);
        g.MoveTo(points[i], seconds * part);
    }
    // A single point has no legs, so the time has to be spent resting there.
    if (points.size() == 1) g.Stay(seconds);
    return g;
}

Gesture Gesture::Circle(Vec2 centre, float radius, float turns, float seconds, int pointer) {
    return Press(centre + Vec2{radius, 0}, pointer).CircleAround(centre, turns, seconds);
}

Gesture Gesture::Pause(float seconds) {
    Gesture g(0, false, {0, 0});
    g._keys.push_back({std::max(seconds, 0.0f), {0, 0}});
    return g;
}

Gesture Gesture::Press(Vec2 at, int pointer) {
    return Gesture(pointer, true, at);
}

Gesture& Gesture::MoveTo(Vec2 to, float seconds) {
    _keys.push_back({Duration() + std::max(seconds, 0.0f), to});
    return *this;
}

Gesture& Gesture::Stay(float seconds) {
    return MoveTo(End(), seconds);
}

Gesture& Gesture::CircleAround(Vec2 centre, float turns, float seconds) {
    const Vec2 from = End() - centre;
    const float radius = from.Length();
    const float start = std::atan2(from.y, from.x);
    // A quarter turn gives 6 steps; the minimum of one lets zero turns still use up their seconds.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(turns) * kCircleSteps)));
    // Read before the loop, since each key added moves Duration on.
    const float t0 = Duration();
    for (int i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        const float a = start + f * turns * 2 * std::numbers::pi_v<float>;
        _keys.push_back({t0 + f * std::max(seconds, 0.0f), centre + Vec2{std::cos(a), std::sin(a)} * radius});
    }
    return *this;
}

Vec2 Gesture::PositionAt(float t) const {
    if (t <= 0) return _keys.front().pos;
    for (std::size_t i = 1; i < _keys.size(); ++i) {
        if (t > _keys[i].t) continue;
        const Key& a = _keys[i - 1];
        const Key& b = _keys[i];
        const float span = b.t - a.t;
        const float f = span > 0 ? (t - a.t) / span : 1.0f;
        return a.pos + (b.pos - a.pos) * f;
    }
    return End();
}

bool Gesture::Step(Platform::App& app, float dt) {
    if (_finished) return true;
    if (!_started) {
        _started = true;
        _sent = _keys.front().pos;
        if (_press) app.QueuePointerDown(_pointer, _sent);
        // The press gets a frame of its own, and this first dt is not counted. A gesture of zero
        // length falls through and lifts in the same step.
        if (Duration() > 0) return false;
    } else {
        _t += dt;
    }
    const bool last = _t >= Duration();
    const Vec2 pos = last ? End() : PositionAt(_t);
    if (_press && pos != _sent) app.QueuePointerMove(_pointer, pos);
    _sent = pos;
    if (!last) return false;
    if (_press) app.QueuePointerUp(_pointer, pos);
    _finished = true;
    return true;
}

void Gesture::Cancel(Platform::App& app) {
    // Lifts at the last place sent; a gesture that has not started queues nothing.
    if (_started && !_finished && _press) app.QueuePointerUp(_pointer, _sent);
    _finished = true;
}

}  // namespace Bot
