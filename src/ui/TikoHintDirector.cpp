/*
 * Finds the first waiting step on every update, counts the seconds without a touch, and has the
 * tutor hand act the step out once that count reaches the current wait. Update drives it all: a
 * new step or a touch resets the counters, a showing whose time is up is hidden, and Begin starts
 * the next one. Begin turns nodes into world points through PointOf and chains the hand's moves as
 * callbacks. The pointer handler only raises a flag, which the next Update consumes.
 */
#include "ui/TikoHintDirector.h"

#include <algorithm>

#include "core/Configured.h"
#include "platform/App.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "ui/TikoHudTutorFinger.h"

namespace Tiko {

using Platform::Vec2;

namespace {

// The hand comes in from below right, where it hangs from its fingertip, so it never hides the target.
// Near the bottom edge it would hang off the screen: there it points down from above instead.
constexpr Vec2 kApproach{0.8f, -1.2f};
constexpr float kLowOnScreen = 0.3f;  // of the screen's height
constexpr float kApproachSeconds = 0.35f;
constexpr float kPressSeconds = 0.15f;
constexpr float kPressDelay = 0.1f;
constexpr int kPresses = 4;  // two taps: down and up twice
constexpr float kCarrySeconds = 1.1f;
constexpr Vec2 kCarryArc{0, 1.5f};
constexpr float kSecondChoiceDelay = 0.3f;
constexpr float kSecondChoiceSeconds = 0.6f;
constexpr float kCircleSpeed = 5;

// Seconds from Begin until Update hides the hand, finished or not, so they must cover the
// gesture's whole chain of moves. TapEither spends 0.35 + 0.3 + 0.6 = 1.25 on its glides and the
// delay, which leaves 2.15 of its 3.4 for two rounds of taps.
constexpr float kTapShow = 1.8f;
constexpr float kEitherShow = 3.4f;
constexpr float kDragShow = 2.2f;
constexpr float kCircleShow = 3;

const Platform::Canvas* CanvasOf(const Platform::Node& node) {
    for (const Platform::Node* n = &node; n; n = n->Parent())
        if (const auto* c = n->GetComponent<Platform::Canvas>()) return c;
    return nullptr;
}

Tiko::TikoHudTutorFinger::MoveData Glide(float seconds, std::function<void()> onDone) {
    Tiko::TikoHudTutorFinger::MoveData m(seconds, std::move(onDone));
    m.ControlT = 0.5f;
    m.ControlPoint = {0, 0};
    m.IsFadeOut = false;
    return m;
}

}  // namespace

void TikoHintDirector::Created() {
    // A flag as well as the pointer count in Update: a tap that starts and ends between two
    // updates still counts as a touch.
    if (Platform::App* app = Platform::App::Current())
        _onPointer = app->OnPointerDelivered += [this](const Platform::RecordedPointer&) { _touched = true; };
}

void TikoHintDirector::Destroyed() {
    // The handler captures this, so the subscription must not outlive the component.
    _onPointer.Reset();
}

const HintStep* TikoHintDirector::CurrentStep() const {
    if (_current < 0 || _current >= static_cast<int>(steps.size())) return nullptr;
    return &steps[static_cast<std::size_t>(_current)];
}

Vec2 TikoHintDirector::PointOf(const Platform::Node& node) const {
    if (const Platform::UIRect* rect = node.Rect()) {
        // Corners 0 and 2 are taken as diagonal, so their average is the middle: (0, 0) and (4, 2)
        // give (2, 1).
        const auto c = rect->WorldCorners();
        const Vec2 middle{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        const Platform::Canvas* canvas = CanvasOf(node);
        // An overlay canvas is laid out in screen pixels.
        if (canvas && !canvas->EffectiveCamera() && renderCamera)
            return renderCamera->ScreenToWorldPoint({middle.x, middle.y, 0}).XY();
        return middle;
    }
    // Without a UI rect an enabled box collider goes first, then the sprite's bounds, and the bare
    // position last.
    if (const auto* col = node.GetComponent<Platform::BoxCollider2D>(); col && col->IsEnabled())
        return col->WorldBounds().center.XY();
    if (const auto* sr = node.GetComponent<Platform::SpriteRenderer>(); sr && sr->sprite)
        return sr->WorldBounds().center.XY();
    return node.Position().XY();
}

float TikoHintDirector::GestureSeconds(const HintStep& step) const {
    switch (step.gesture) {
        case HintGesture::Tap:
            return kTapShow;
        case HintGesture::TapEither:
            return kEitherShow;
        case HintGesture::Drag:
            return kDragShow;
        case HintGesture::Circle:
            return kCircleShow;
    }
    return kTapShow;
}

// With the default pauses, the waits after the first showing are 5 + 2.5 = 7.5, then 10, 12.5 and
// 15, where maxPause holds them.
float TikoHintDirector::Wait() const {
    if (_shownCount == 0) return _firstAfter;
    return std::min(pause + pauseGrowth * static_cast<float>(_shownCount), maxPause);
}

void TikoHintDirector::Update(float dt) {
    int next = -1;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].waiting && steps[i].waiting()) {
            next = static_cast<int>(i);
            break;
        }
    if (next != _current) {
        // A step done (or another one ready) takes its hint with it at once.
        if (_showing) Hide();
        _current = next;
        _idle = 0;
        _shownCount = 0;
        const HintStep* began = CurrentStep();
        _firstAfter = began && began->firstAfter ? began->firstAfter() : pause;
    }
    Platform::App* app = Platform::App::Current();
    const bool touched = _touched || (app && app->Events().ActivePointers() > 0);
    // Cleared even when no step is waiting, so an old touch does not count against the step that
    // comes next.
    _touched = false;
    const HintStep* step = CurrentStep();
    if (!step) return;
    if (touched) {
        // The child is at it: no hint while it acts, and the wait starts over from the first pause.
        if (_showing) Hide();
        _idle = 0;
        _shownCount = 0;
        _firstAfter = pause;
        return;
    }
    if (_showing) {
        _shownFor += dt;
        if (_shownFor >= GestureSeconds(*step)) {
            Hide();
            // _shownCount stays as it is, which makes the next wait longer.
            _idle = 0;
        }
        return;
    }
    _idle += dt;
    if (_idle >= Wait()) Begin(*step);
}

void TikoHintDirector::Begin(const HintStep& step) {
    Platform::Node* target = step.target ? step.target() : nullptr;
    // These early returns mark nothing as shown and leave _idle alone, so Update tries again on
    // its next call until the nodes are there.
    if (!finger || !target) return;
    Platform::Node* other = step.to ? step.to() : nullptr;
    if ((step.gesture == HintGesture::Drag || step.gesture == HintGesture::TapEither) && !other) return;
    const Vec2 at = PointOf(*target) + step.offset;
    TikoHudTutorFinger& hand = *finger;
    hand.Reset();
    hand.SetAlpha(1);
    // On a screen 1000 high the limit is 300: a target at 250 gets the hand turned by 180 degrees,
    // with the approach mirrored to (-0.8, 1.2).
    bool low = false;
    if (renderCamera && step.gesture != HintGesture::Circle) {
        const float y = renderCamera->WorldToScreenPoint({at.x, at.y, 0}).y;
        low = y < static_cast<float>(Platform::Screen::Height()) * kLowOnScreen;
    }
    hand.GetNode().SetLocalRotation(low ? 180 : 0);
    const Vec2 approach = low ? Vec2{0, 0} - kApproach : kApproach;
    hand.SetPos(at + approach);
    switch (step.gesture) {
        case HintGesture::Tap:
            hand.Move(at + approach, at,
                      Glide(kApproachSeconds, [&hand] { hand.Pulse(kPresses, kPressSeconds, kPressDelay); }));
            break;
        case HintGesture::TapEither: {
            const Vec2 second = PointOf(*other);
            // The callbacks can run after Begin has returned, so the points are captured by value;
            // hand refers to the finger object itself, which must outlive the chain.
            hand.Move(at + approach, at, Glide(kApproachSeconds, [&hand, at, second] {
                          hand.Pulse(kPresses, kPressSeconds, kPressDelay, [&hand, at, second] {
                              auto glide = Glide(kSecondChoiceSeconds, [&hand] {
                                  hand.Pulse(kPresses, kPressSeconds, kPressDelay);
                              });
                              glide.Delay = kSecondChoiceDelay;
                              hand.Move(at, second, std::move(glide));
                          });
                      }));
            break;
        }
        case HintGesture::Drag: {
            const Vec2 end = PointOf(*other);
            hand.Move(at + approach, at, Glide(kApproachSeconds, [&hand, at, end] {
                          // Two presses are one down and up, half of kPresses.
                          hand.Pulse(2, kPressSeconds, kPressDelay, [&hand, at, end] {
                              TikoHudTutorFinger::MoveData carry(kCarrySeconds, nullptr);
                              carry.ControlT = 0.5f;
                              carry.ControlPoint = kCarryArc;
                              carry.IsFadeOut = true;
                              hand.Move(at, end, std::move(carry));
                          });
                      }));
            break;
        }
        case HintGesture::Circle:
            hand.Circular(at, step.radius, kCircleSpeed);
            break;
    }
    hand.Show(true);
    _showing = true;
    _shownFor = 0;
    ++_shownCount;
    // Raised last, so a handler already sees IsShowing() true and a count that includes this
    // showing.
    if (OnIdle) OnIdle(step.name, _shownCount);
}

// Leaves _idle and _shownCount to Update: a finished showing keeps the count, a touch or a new
// step clears it.
void TikoHintDirector::Hide() {
    if (VELTO_CONFIGURED(finger)) finger->ResetAndHide();
    _showing = false;
    _shownFor = 0;
}

}  // namespace Tiko
