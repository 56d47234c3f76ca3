#include "bot/Monkey.h"

#include <algorithm>
#include <cmath>

#include "platform/App.h"

namespace Bot {

namespace {

constexpr int kDown = 0, kMove = 1, kUp = 2;
// Ids apart from the play-through bot's (0 and 1), whose press may still be down when the monkey
// cuts in; the resting finger apart from both.
constexpr int kFirstId = 2;
constexpr int kRestingId = 9;

}  // namespace

Monkey::Monkey(Platform::App& app, std::uint32_t seed) : _app(app), _rng(seed) {}

void Monkey::Start(long events) {
    // The resting finger makes way: more than five fingers are not what a hand does.
    if (_resting >= 0) Queue(kUp, _resting, _restAt);
    _resting = -1;
    _left += std::max(0L, events);
}

void Monkey::Queue(int action, int id, Platform::Vec2 pos) {
    switch (action) {
        case kDown:
            _app.QueuePointerDown(id, pos);
            break;
        case kMove:
            _app.QueuePointerMove(id, pos);
            break;
        default:
            _app.QueuePointerUp(id, pos);
            break;
    }
    ++_sent;
    if (_left > 0) --_left;
}

Platform::Vec2 Monkey::RandomPlace(float offScreen) {
    const auto& s = _app.Settings();
    const float w = static_cast<float>(s.screenWidth), h = static_cast<float>(s.screenHeight);
    // Now and then a finger lands on the bezel, or a mouse leaves the window.
    const float m = Chance(offScreen) ? 0.25f : 0;
    return {Uniform(-m * w, (1 + m) * w), Uniform(-m * h, (1 + m) * h)};
}

int Monkey::FreeId() const {
    for (int id = kFirstId; id < kFirstId + kMaxFingers; ++id)
        if (std::none_of(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.id == id; }))
            return id;
    return -1;
}

void Monkey::Touch() {
    const int id = FreeId();
    if (id < 0) return;
    Finger f{.id = id, .kind = Kind::Tap, .pos = RandomPlace(0.08f), .velocity = {}, .framesLeft = 1};
    const float roll = Uniform(0, 1);
    if (roll < 0.45f) {
        f.kind = Kind::Tap;
        f.framesLeft = Int(0, 4);  // 0: down and up within one frame
    } else if (roll < 0.85f) {
        f.kind = Kind::Drag;
        f.framesLeft = Int(3, 90);
        const float speed = Uniform(2, 60);
        const float angle = Uniform(0, 6.2831853f);
        f.velocity = {speed * std::cos(angle), speed * std::sin(angle)};
    } else {
        f.kind = Kind::Hold;
        f.framesLeft = Int(30, 300);
    }
    Queue(kDown, f.id, f.pos);
    _fingers.push_back(f);
}

void Monkey::Act(Finger& f) {
    if (f.kind == Kind::Drag) {
        // A child's drag wanders; a fast one may send several moves before the frame is drawn.
        const int moves = Chance(0.2f) ? Int(2, 4) : 1;
        for (int i = 0; i < moves; ++i) {
            f.velocity = f.velocity + Platform::Vec2{Uniform(-6, 6), Uniform(-6, 6)};
            f.pos = f.pos + f.velocity * (1.0f / static_cast<float>(moves));
            Queue(kMove, f.id, f.pos);
        }
    } else if (f.kind == Kind::Hold && Chance(0.1f)) {
        // A resting finger trembles by a pixel or two.
        f.pos = f.pos + Platform::Vec2{Uniform(-2, 2), Uniform(-2, 2)};
        Queue(kMove, f.id, f.pos);
    }
}

void Monkey::BeforeFrame() {
    if (_left > 0) {
        // Most frames bring a touch or two; some a burst of them.
        const int touches = Chance(0.15f) ? Int(2, kMaxFingers) : Int(0, 1);
        for (int i = 0; i < touches && _left > 0; ++i) Touch();
        if (Chance(0.01f)) {
            // What a touch driver sometimes sends: a finger that is not down moves or lifts.
            const int id = Int(kFirstId, kFirstId + kMaxFingers - 1);
            if (std::none_of(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.id == id; }))
                Queue(Chance(0.5f) ? kMove : kUp, id, RandomPlace(0.5f));
        }
    }
    _mostFingers = std::max(_mostFingers, static_cast<int>(_fingers.size()));
    for (Finger& f : _fingers) {
        if (f.framesLeft-- > 0) {
            if (_left > 0) Act(f);
            continue;
        }
        Queue(kUp, f.id, f.pos);
        f.id = -1;
    }
    std::erase_if(_fingers, [](const Finger& f) { return f.id < 0; });
    // Once the events are spent the fingers come off, wherever they are.
    if (_left == 0) {
        for (const Finger& f : _fingers) Queue(kUp, f.id, f.pos);
        _fingers.clear();
    }
}

void Monkey::LiftAll() {
    for (const Finger& f : _fingers) Queue(kUp, f.id, f.pos);
    _fingers.clear();
    if (_resting >= 0) Queue(kUp, _resting, _restAt);
    _resting = -1;
    _left = 0;
}

bool Monkey::Rest() {
    if (_resting >= 0) return true;
    for (int tries = 0; tries < 50; ++tries) {
        const Platform::Vec2 at = RandomPlace(0);
        if (_app.Events().Raycast(at)) continue;
        _resting = kRestingId;
        _restAt = at;
        _app.QueuePointerDown(_resting, at);
        ++_sent;
        return true;
    }
    return false;
}

}  // namespace Bot
