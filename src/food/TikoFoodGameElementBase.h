#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/Event.h"
#include "food/IGameElement.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "tween/InterpolationFloat.h"
#include "tween/MotionSlot.h"
#include "tween/Timing.h"
#include "tween/VBezierCurve.h"
#include "tween/VTweenFactory.h"

namespace Platform {
class Node;
}
namespace Velto {
namespace Audio {
class VSfxManager;
}
namespace TwoDee {
class VParticlePool;
}
}  // namespace Velto

namespace Tiko::Food {

class TikoFoodGameController;

/// The base of the food objects: a curved move, a Lerp, a pulse and a rotation shake, each in its own
/// slot, all advanced by the controller's per-frame update. A new motion of a kind replaces the
/// running one, which stops without its end callbacks.
class TikoFoodGameElementBase : public Platform::Component, public IGameElement {
  public:
    /// Options of a curved move.
    struct MoveData {
        MoveData() = default;
        MoveData(float duration, std::function<void()> onDone)
            : Duration(duration), OnDone(std::move(onDone)) {}

        float Duration = 0.5f;
        /// Seconds the object waits where it is before it moves.
        float Delay = 0;
        /// Progress 0..1 at every step.
        std::function<void(float)> OnProgress;
        std::function<void()> OnDone;
        /// Where along the straight line the control point sits (clamped to 0..1).
        float ControlT = 0.1f;
        /// Offset added to that point, in world units, to bend the path.
        Platform::Vec2 ControlPoint{1, 2};
        /// One pulse on arrival, after OnDone has been raised.
        bool ShouldPulseOnEnd = false;
    };

    Velto::Event<> OnMoveStart;
    /// After every position step of a curved move.
    Velto::Event<> OnMoving;
    /// After a curved move has ended, after the move's own OnDone.
    Velto::Event<> OnMoveEnd;

    void PreInitGameElement(TikoFoodGameController& gc) override;
    /// Takes the node's world position as its home, and the controller, sound player and particle pool.
    void InitGameElement(TikoFoodGameController& gc) override;
    /// Advances the curved move, the Lerp, the pulse and the shake, in that order.
    void UpdateGameElement(float dt) override;

    /// Glides along a quadratic arc to `to` (world x and y; the depth stays).
    void Move(Platform::Vec2 to, MoveData moveData);
    void Move(Platform::Vec2 pos, std::function<void()> onDone);
    void Move(const Platform::Node& t, MoveData moveData);
    void Move(const Platform::Node& t, std::function<void()> onDone);
    void MoveX(float x, std::function<void()> onDone = {});
    void MoveY(float y, std::function<void()> onDone = {});
    void MoveBackToInitPos(std::function<void()> onDone = {});
    /// Jumps to the home position plus offset, then glides home: an entrance.
    void MoveToInitPos(Platform::Vec2 offset, MoveData moveData);

    /// Bumps the scale to 1.05 and back, count times.
    void Pulse(int count = 1, std::function<void()> onDone = {});
    /// Swings the rotation about z with the rotation-shake preset.
    void ShakeRotate(const Velto::Tween::VTweenFactory::ShakeRotateOptions& options,
                     std::function<void()> onDone = {});
    /// A float from from to to over timing, each value passed to cur; for custom animations.
    void Lerp(float from, float to, const Velto::Tween::Timing& timing, std::function<void(float)> cur,
              std::function<void()> onDone = {}, std::function<void()> onStart = {});
    /// Cancels the move, the Lerp, the pulse and the shake where they are: no end callbacks, and no
    /// move start or end is raised.
    void StopMotions();

    bool IsMoving() const { return static_cast<bool>(_bezier); }
    bool IsLerping() const { return static_cast<bool>(_twFloat); }
    bool IsPulsing() const { return static_cast<bool>(_twPulse); }
    bool IsShaking() const { return static_cast<bool>(_shaker); }
    Platform::Vec2 InitPos() const { return _initPos; }

  protected:
    TikoFoodGameController* _gc = nullptr;
    Velto::Audio::VSfxManager* _sfx = nullptr;
    Velto::TwoDee::VParticlePool* _particlePool = nullptr;
    Platform::Vec2 _initPos{0, 0};

  private:
    struct CurvedMove {
        CurvedMove(Platform::Vec2 from, Platform::Vec2 to, Platform::Vec2 control, MoveData d)
            : curve(from, to, control, d.Duration, d.Delay), data(std::move(d)) {}
        Velto::Tween::VBezierCurve curve;
        MoveData data;
    };
    struct FloatLerp {
        FloatLerp(const Velto::Tween::Timing& timing, float from, float to) : tw(timing, from, to, false) {}
        Velto::Tween::InterpolationFloat tw;
        std::function<void(float)> cur;
        std::function<void()> onDone;
    };
    struct PulseMotion {
        explicit PulseMotion(Velto::Tween::VTweenFactory::Vec2Sequence s) : seq(std::move(s)) {}
        Velto::Tween::VTweenFactory::Vec2Sequence seq;
        std::function<void()> onDone;
    };
    struct ShakeMotion {
        explicit ShakeMotion(Velto::Tween::VTweenFactory::FloatSequence s) : seq(std::move(s)) {}
        Velto::Tween::VTweenFactory::FloatSequence seq;
        std::function<void()> onDone;
    };

    void StepMove(float dt);
    void StepLerp(float dt);
    void StepPulse(float dt);
    void StepShake(float dt);

    Velto::Tween::MotionSlot<FloatLerp> _twFloat;
    Velto::Tween::MotionSlot<CurvedMove> _bezier;
    Velto::Tween::MotionSlot<PulseMotion> _twPulse;
    Velto::Tween::MotionSlot<ShakeMotion> _shaker;
};

}  // namespace Tiko::Food
