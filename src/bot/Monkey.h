#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace Platform {
class App;
}

namespace Bot {

/// A child let loose on the screen: seeded random pointer events through the app's input queue. Taps,
/// drags, long holds, up to five fingers down at once, touches that start or end off the screen,
/// several events of one finger within one frame, and the odd stray event a touch driver sends (a lift
/// or a move of a finger that is not down). The same seed on the same screen plays the same events.
class Monkey {
  public:
    static constexpr int kMaxFingers = 5;

    Monkey(Platform::App& app, std::uint32_t seed);

    /// Plays this many more events over the next frames.
    void Start(long events);
    /// Queues this frame's burst; once the events are spent, lifts every finger still down.
    void BeforeFrame();
    /// Lifts every finger at once and forgets the events still to come.
    void LiftAll();
    /// Events to come, or fingers still down.
    bool Busy() const { return _left > 0 || !_fingers.empty(); }

    /// Puts one finger down on a spot that takes no touch and leaves it there until LiftAll; false
    /// when no such spot was found.
    bool Rest();

    long Sent() const { return _sent; }
    int MostFingers() const { return _mostFingers; }

  private:
    enum class Kind { Tap, Drag, Hold };
    struct Finger {
        int id;
        Kind kind;
        Platform::Vec2 pos;
        Platform::Vec2 velocity;  // pixels per frame
        int framesLeft;
    };

    void Queue(int action, int id, Platform::Vec2 pos);
    void Touch();
    void Act(Finger& f);
    Platform::Vec2 RandomPlace(float offScreen);
    int FreeId() const;
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(_rng); }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }
    bool Chance(float p) { return Uniform(0, 1) < p; }

    Platform::App& _app;
    std::mt19937 _rng;
    std::vector<Finger> _fingers;
    long _left = 0;
    long _sent = 0;
    int _mostFingers = 0;
    int _resting = -1;  // the resting finger's id, or -1
    Platform::Vec2 _restAt;
};

}  // namespace Bot
