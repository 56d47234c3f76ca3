#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "tween/InterpolationFloat.h"
#include "tween/Timing.h"
#include "tween/VBezierCurve.h"
#include "tween/VPingPong.h"
#include "tween/VTweenCircular.h"

namespace Platform {
class Image;
class SpriteRenderer;
}  // namespace Platform

namespace Tiko {

/// The pointing hand that shows a young player what to do: it glides along an arc and fades, circles
/// over a spot, or pulses on a switch. Up to four motions (move, pulse, circle, fade) run side by side;
/// starting one replaces the previous one of its kind. It steps them itself every frame.
///
/// Hiding the hand switches its renderer off, not this node: the motions must keep running while it
/// is hidden, so that a delayed move can show it. Keep the finger's own node active.
class TikoHudTutorFinger : public Platform::Component {
  public:
    /// Options of a curve move.
    struct MoveData {
        MoveData() = default;
        /// The defaults, with this duration and end callback.
        explicit MoveData(float duration, std::function<void()> onDone);

        float Duration = 1;
        /// Seconds to wait, hidden or not, before the hand appears and moves.
        float Delay = 0;
        /// Progress 0..1 at every step.
        std::function<void(float)> OnProgress;
        std::function<void()> OnDone;
        /// Where along the straight line the control point sits (clamped to 0..1).
        float ControlT = 0.1f;
        /// Offset added to that point, in world units; the default lifts the arc.
        Platform::Vec2 ControlPoint{0, 2};
        /// Fade from alpha 1 to 0 along the move and hide at the end.
        bool IsFadeOut = true;
    };

    /// The hand image; left unset, the sprite renderer on this node.
    Platform::SpriteRenderer* srFinger = nullptr;
    /// Or a UI picture, for a hand that must show over the HUD: its canvas must map its children to
    /// world units through the game camera, so that the motions stay in world units.
    Platform::Image* imgFinger = nullptr;

    /// Drops every motion (none of their callbacks fires any more) and sets the scale back to 1.
    TikoHudTutorFinger& Reset();
    TikoHudTutorFinger& Show(bool flag);
    TikoHudTutorFinger& ResetAndHide();
    TikoHudTutorFinger& SetAlpha(float a);
    /// World x and y; the depth stays.
    TikoHudTutorFinger& SetPos(Platform::Vec2 pos);
    /// Alpha set to from now, then eased to to; onDone once it gets there.
    TikoHudTutorFinger& Fade(float from, float to, const Velto::Tween::Timing& timing,
                             std::function<void()> onDone = {});
    TikoHudTutorFinger& FadeIn(const Velto::Tween::Timing& timing, std::function<void()> onDone = {});
    TikoHudTutorFinger& FadeOut(const Velto::Tween::Timing& timing, std::function<void()> onDone = {});

    /// Glides along an arc from from to to; shown with alpha 1 once the delay has passed.
    void Move(Platform::Vec2 from, Platform::Vec2 to);
    void Move(Platform::Vec2 from, Platform::Vec2 to, MoveData moveData);
    /// From where the finger is now.
    void Move(Platform::Vec2 to);
    void Move(Platform::Vec2 to, MoveData moveData);
    /// Resets, shows the hand and circles it around initPos until the next reset.
    void Circular(Platform::Vec2 initPos, float radius, float speed);
    /// Shows the hand and swings its scale between 1 and 1.05, count legs of duration each, after
    /// delay.
    void Pulse(int count, float duration, float delay, std::function<void()> onDone = {});
    /// The same pulse again and again, until a reset.
    void PulseInfinitely(int count, float duration, float delay);

    bool IsShown() const;

  protected:
    void Created() override;
    void Update(float dt) override;

  private:
    Platform::SpriteRenderer* Hand();
    void MoveProgress(float t);
    void MoveDone();
    void StartPulse(int count, float duration, float delay);
    void PulseDone();
    void FadeDone();
    void Listen(Velto::Tween::VBezierCurve& curve);
    void Listen(Velto::Tween::VPingPong& pulse);
    void Listen(Velto::Tween::VTweenCircular& circular);
    void Listen(Velto::Tween::InterpolationFloat& lerper);

    // Each kind keeps its last tween object: a new motion of a kind takes over the subscriptions of
    // the one it replaces, so hints that restart themselves do not allocate. The Live flags say whether
    // the kind is running at all; Reset only clears them.
    std::optional<Velto::Tween::VBezierCurve> _bezier;
    std::optional<Velto::Tween::VPingPong> _pulse;
    std::optional<Velto::Tween::VTweenCircular> _circular;
    std::optional<Velto::Tween::InterpolationFloat> _lerper;
    bool _moveLive = false;
    bool _pulseLive = false;
    bool _circularLive = false;
    bool _fadeLive = false;

    MoveData _move;
    // A move started from a callback of the move being stepped waits here until that step is over.
    std::optional<Velto::Tween::VBezierCurve> _nextBezier;
    bool _steppingMove = false;
    // Changes with every new move and every reset, so a progress callback can tell it was replaced.
    std::uint32_t _moveSerial = 0;

    std::function<void()> _pulseOnDone;
    bool _pulseForever = false;
    int _pulseCount = 0;
    float _pulseDuration = 0;
    float _pulseDelay = 0;

    std::function<void()> _fadeOnDone;
};

}  // namespace Tiko
