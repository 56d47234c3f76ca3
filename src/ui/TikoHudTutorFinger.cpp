/*
 * Animates a finger picture with four tweens: a curve move, a circle, a scale pulse and a fade.
 * Each tween is created on first use, when Listen connects its events to this object; later starts
 * build a new tween and carry those events over with TakeEvents. Update steps the tweens whose
 * live flag is set, and the listeners test the same flag, so Reset can silence a tween in the
 * middle of its step without destroying it. User callbacks are moved out of their fields before
 * they run, so they may start new animations.
 */
#include "ui/TikoHudTutorFinger.h"

#include <algorithm>
#include <utility>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"

namespace Tiko {

using Platform::Vec2;
using Platform::Vec3;
using Velto::Tween::InterpolationFloat;
using Velto::Tween::Timing;
using Velto::Tween::VBezierCurve;
using Velto::Tween::VPingPong;
using Velto::Tween::VTweenCircular;

namespace {

// The pulse runs between scale 1 and this value, 5 percent larger.
constexpr float kPulseScale = 1.05f;

// Moving the events silences the old object for whatever is left of its current step.
void TakeEvents(VBezierCurve& to, VBezierCurve& from) {
    to.Cur = std::move(from.Cur);
    to.Time = std::move(from.Time);
    to.OnStart = std::move(from.OnStart);
    to.OnDone = std::move(from.OnDone);
}

void TakeEvents(VPingPong& to, VPingPong& from) {
    to.Current = std::move(from.Current);
    to.OnDone = std::move(from.OnDone);
}

void TakeEvents(VTweenCircular& to, VTweenCircular& from) {
    to.OnLerp = std::move(from.OnLerp);
}

void TakeEvents(InterpolationFloat& to, InterpolationFloat& from) {
    to.OnLerp = std::move(from.OnLerp);
    to.OnDone = std::move(from.OnDone);
}

}  // namespace

TikoHudTutorFinger::MoveData::MoveData(float duration, std::function<void()> onDone)
    : Duration(duration), OnDone(std::move(onDone)) {}

void TikoHudTutorFinger::Created() {
    Hand();
}

Platform::SpriteRenderer* TikoHudTutorFinger::Hand() {
    // Looked up once and kept in srFinger, so a configured renderer takes precedence over the
    // node's own.
    if (!srFinger) srFinger = GetComponent<Platform::SpriteRenderer>();
    return srFinger;
}

bool TikoHudTutorFinger::IsShown() const {
    if (imgFinger) return imgFinger->IsEnabled();
    // Hand would store what it finds, which a const method cannot do, so the lookup is repeated
    // here.
    const Platform::SpriteRenderer* hand = srFinger ? srFinger : GetComponent<Platform::SpriteRenderer>();
    return hand && hand->IsEnabled();
}

void TikoHudTutorFinger::Update(float dt) {
    if (_moveLive && _bezier) {
        // While this is set, a Move made from one of the curve's listeners parks its curve in
        // _nextBezier instead of overwriting the one being stepped.
        _steppingMove = true;
        _bezier->Update(dt);
        _steppingMove = false;
        // The step is over, so the parked curve can take its place; it is first stepped on the
        // next Update.
        if (_nextBezier) {
            *_bezier = std::move(*_nextBezier);
            _nextBezier.reset();
        }
    }
    // Each flag is read just before its own step, so a Reset from a move callback also stops the
    // tweens below within this frame.
    if (_pulseLive && _pulse) _pulse->Update(dt);
    if (_circularLive && _circular) _circular->Update(dt);
    if (_fadeLive && _lerper) _lerper->Run(dt);
}

// Stops all four animations and drops their callbacks without calling them. The tween objects
// stay, listeners attached, for the next start. Position, alpha and visibility are left as they
// are.
TikoHudTutorFinger& TikoHudTutorFinger::Reset() {
    _moveLive = _pulseLive = _circularLive = _fadeLive = false;
    _pulseForever = false;
    // Tells a MoveProgress that is waiting for its callback to return that the move it belongs to
    // is over.
    ++_moveSerial;
    // Callbacks that are running right now were moved out before the call, so this never destroys one
    // while it executes.
    _move.OnProgress = nullptr;
    _move.OnDone = nullptr;
    _pulseOnDone = nullptr;
    _fadeOnDone = nullptr;
    // A pulse may have been stopped between its two scales.
    GetNode().SetLocalScale({1, 1, 1});
    return *this;
}

TikoHudTutorFinger& TikoHudTutorFinger::Show(bool flag) {
    if (imgFinger)
        imgFinger->SetEnabled(flag);
    else if (Platform::SpriteRenderer* hand = Hand())
        hand->SetEnabled(flag);
    return *this;
}

TikoHudTutorFinger& TikoHudTutorFinger::ResetAndHide() {
    return Reset().Show(false);
}

TikoHudTutorFinger& TikoHudTutorFinger::SetAlpha(float a) {
    if (imgFinger)
        imgFinger->color.a = a;
    else if (Platform::SpriteRenderer* hand = Hand())
        hand->color.a = a;
    return *this;
}

TikoHudTutorFinger& TikoHudTutorFinger::SetPos(Vec2 pos) {
    // Only x and y are set; the depth is kept.
    const Vec3 now = GetNode().Position();
    GetNode().SetPosition({pos.x, pos.y, now.z});
    return *this;
}

// --- curve move

void TikoHudTutorFinger::Move(Vec2 from, Vec2 to) {
    Move(from, to, MoveData{});
}

void TikoHudTutorFinger::Move(Vec2 to) {
    Move(to, MoveData{});
}

void TikoHudTutorFinger::Move(Vec2 to, MoveData moveData) {
    Move(GetNode().Position().XY(), to, std::move(moveData));
}

void TikoHudTutorFinger::Move(Vec2 from, Vec2 to, MoveData moveData) {
    // ControlT picks a point on the straight line and ControlPoint is an offset from it. From (0,
    // 0) to (10, 0), with ControlT 0.5 and ControlPoint (0, 3), the control is (5, 3). A ControlT
    // outside 0..1 is clamped to the nearer end.
    const Vec2 control =
        from + (to - from) * std::clamp(moveData.ControlT, 0.0f, 1.0f) + moveData.ControlPoint;
    VBezierCurve curve(from, to, control, moveData.Duration, moveData.Delay);
    // Must follow the curve's construction, which still reads the duration and delay from
    // moveData.
    _move = std::move(moveData);
    ++_moveSerial;
    _moveLive = true;
    // Only the first curve is subscribed; later ones inherit its listeners, so no event is handled
    // twice.
    if (!_bezier) {
        _bezier.emplace(std::move(curve));
        Listen(*_bezier);
        return;
    }
    // A second Move within the same step finds the listeners already in the parked curve; taking
    // them from _bezier would leave the new curve without any.
    TakeEvents(curve, _nextBezier ? *_nextBezier : *_bezier);
    // The curve being stepped still runs the rest of its update; it must not be overwritten under it.
    if (_steppingMove)
        _nextBezier.emplace(std::move(curve));
    else
        *_bezier = std::move(curve);
}

void TikoHudTutorFinger::Listen(VBezierCurve& curve) {
    // Move itself does not show the finger; that waits for the curve's start event, which also
    // undoes the transparency left by an earlier fade-out.
    curve.OnStart += [this] {
        if (!_moveLive) return;
        Show(true);
        SetAlpha(1);
    };
    curve.Time += [this](float t) {
        if (_moveLive) MoveProgress(t);
    };
    curve.Cur += [this](Vec2 p) {
        if (_moveLive) SetPos(p);
    };
    curve.OnDone += [this] {
        if (_moveLive) MoveDone();
    };
}

void TikoHudTutorFinger::MoveProgress(float t) {
    // The alpha mirrors the progress: at t 0.25 it is 0.75.
    if (_move.IsFadeOut) SetAlpha(1 - t);
    if (!_move.OnProgress) return;
    // Called from a local: the callback may start another move or reset, which replaces _move.
    const std::uint32_t serial = _moveSerial;
    auto progress = std::move(_move.OnProgress);
    progress(t);
    // Put back only if the callback neither moved nor reset; otherwise it would overwrite the
    // newer move's callback.
    if (serial == _moveSerial) _move.OnProgress = std::move(progress);
}

void TikoHudTutorFinger::MoveDone() {
    // Read before the callback, which may start another move and replace _move.
    const bool fadeOut = _move.IsFadeOut;
    auto done = std::move(_move.OnDone);
    // A moved-from std::function has an unspecified value, so the field is cleared explicitly.
    _move.OnDone = nullptr;
    _move.OnProgress = nullptr;
    if (done) done();
    if (fadeOut) Show(false);
}

// --- circling

void TikoHudTutorFinger::Circular(Vec2 initPos, float radius, float speed) {
    // Ends any move, pulse or fade first, without calling their callbacks. It has to come before
    // _circularLive is set, since it clears that flag too.
    Reset();
    Show(true);
    VTweenCircular circular(initPos, radius, speed);
    _circularLive = true;
    if (!_circular) {
        _circular.emplace(std::move(circular));
        Listen(*_circular);
        return;
    }
    TakeEvents(circular, *_circular);
    *_circular = std::move(circular);
}

void TikoHudTutorFinger::Listen(VTweenCircular& circular) {
    circular.OnLerp += [this](Vec2 p) {
        if (_circularLive) SetPos(p);
    };
}

// --- pulse

void TikoHudTutorFinger::Pulse(int count, float duration, float delay, std::function<void()> onDone) {
    // Without this, an earlier PulseInfinitely would make PulseDone restart the pulse instead of
    // calling onDone.
    _pulseForever = false;
    _pulseOnDone = std::move(onDone);
    StartPulse(count, duration, delay);
}

void TikoHudTutorFinger::PulseInfinitely(int count, float duration, float delay) {
    // Kept as plain values rather than a callback that calls this again: the restart costs nothing.
    _pulseForever = true;
    _pulseOnDone = nullptr;
    // Kept for PulseDone, which starts the next round with the same values, delay included.
    _pulseCount = count;
    _pulseDuration = duration;
    _pulseDelay = delay;
    StartPulse(count, duration, delay);
}

void TikoHudTutorFinger::StartPulse(int count, float duration, float delay) {
    Show(true);
    VPingPong pulse(1.0f, kPulseScale, duration, delay, count);
    _pulseLive = true;
    if (!_pulse) {
        _pulse.emplace(std::move(pulse));
        Listen(*_pulse);
        return;
    }
    // Also reached from the old pulse's own end, which touches nothing of itself after raising it.
    TakeEvents(pulse, *_pulse);
    *_pulse = std::move(pulse);
}

void TikoHudTutorFinger::Listen(VPingPong& pulse) {
    pulse.Current += [this](float v) {
        if (!_pulseLive) return;
        const Vec3 scale = GetNode().LocalScale();
        GetNode().SetLocalScale({v, v, scale.z});
    };
    pulse.OnDone += [this] {
        if (_pulseLive) PulseDone();
    };
}

void TikoHudTutorFinger::PulseDone() {
    if (_pulseForever) {
        PulseInfinitely(_pulseCount, _pulseDuration, _pulseDelay);
        return;
    }
    // Taken out first, so that done may call Pulse and its new callback is not cleared afterwards.
    auto done = std::move(_pulseOnDone);
    _pulseOnDone = nullptr;
    if (done) done();
}

// --- fade

TikoHudTutorFinger& TikoHudTutorFinger::Fade(float from, float to, const Timing& timing,
                                             std::function<void()> onDone) {
    // Applied at once, so the finger does not keep its old alpha until the first Update. Fade
    // changes only the alpha; a hidden finger stays hidden.
    SetAlpha(from);
    _fadeOnDone = std::move(onDone);
    InterpolationFloat lerper(timing, from, to, true);
    _fadeLive = true;
    if (!_lerper) {
        _lerper.emplace(std::move(lerper));
        Listen(*_lerper);
        return *this;
    }
    TakeEvents(lerper, *_lerper);
    *_lerper = std::move(lerper);
    return *this;
}

TikoHudTutorFinger& TikoHudTutorFinger::FadeIn(const Timing& timing, std::function<void()> onDone) {
    return Fade(0, 1, timing, std::move(onDone));
}

// The picture ends up transparent but still enabled, so IsShown does not change.
TikoHudTutorFinger& TikoHudTutorFinger::FadeOut(const Timing& timing, std::function<void()> onDone) {
    return Fade(1, 0, timing, std::move(onDone));
}

void TikoHudTutorFinger::Listen(InterpolationFloat& lerper) {
    lerper.OnLerp += [this](float a) {
        if (_fadeLive) SetAlpha(a);
    };
    lerper.OnDone += [this] {
        if (_fadeLive) FadeDone();
    };
}

void TikoHudTutorFinger::FadeDone() {
    // Cleared before the callback, so a fade started from done keeps the flag it sets.
    _fadeLive = false;
    auto done = std::move(_fadeOnDone);
    _fadeOnDone = nullptr;
    if (done) done();
}

}  // namespace Tiko
