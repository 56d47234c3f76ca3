/*
 * Runs four kinds of motion on a food object's node: a curved glide, a general float Lerp, a scale
 * pulse and a rotation shake. The public calls build a motion in its slot and hook its step events
 * to the node; UpdateGameElement then advances the slots, and the end callbacks fire from there.
 * The Move overloads all end in the one taking a Vec2 and MoveData. Step callbacks first ask the
 * slot whether their motion is still current, because a callback may have replaced or cancelled
 * it. InitGameElement must come before the moves to the home position.
 */
#include "food/TikoFoodGameElementBase.h"

#include <algorithm>

#include "audio/VCoreExtAudio.h"
#include "core/Assert.h"
#include "core/NodeExt.h"
#include "core/VEngine.h"
#include "food/TikoFoodGameController.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

using Platform::Vec2;

// Nothing to prepare here; subclasses override this for work that has to precede InitGameElement.
void TikoFoodGameElementBase::PreInitGameElement(TikoFoodGameController& gc) {
    (void)gc;
}

void TikoFoodGameElementBase::InitGameElement(TikoFoodGameController& gc) {
    _initPos = GetNode().Position().XY();
    _gc = &gc;
    // Without an engine _sfx stays null, so code that plays sounds checks it first.
    if (Velto::VEngine* engine = gc.Engine()) _sfx = Velto::VCoreExt::GetSfxManager(*engine);
    _particlePool = gc.ParticlePool();
    Velto::Assert::Present(_particlePool, &GetNode(), "the game scene has no particle pool");
}

// The order lets a motion started by an earlier step's end callback begin in the same frame: a
// pulse begun on arrival gets its first dt from StepPulse here. A move begun by a pulse's callback
// waits for the next update.
void TikoFoodGameElementBase::UpdateGameElement(float dt) {
    StepMove(dt);
    StepLerp(dt);
    StepPulse(dt);
    StepShake(dt);
}

void TikoFoodGameElementBase::Move(Vec2 to, MoveData moveData) {
    // Raised before the position is read, so a listener that shifts the node also shifts the start
    // of the path. A move that is later replaced raises no OnMoveEnd, so starts and ends need not
    // pair up.
    OnMoveStart();
    const Vec2 from = GetNode().Position().XY();
    const float t = std::clamp(moveData.ControlT, 0.0f, 1.0f);
    // From (0,0) to (10,0) with the default options, the point at 0.1 is (1,0), and the offset
    // (1,2) puts the control point at (2,2).
    const Vec2 control = from + (to - from) * t + moveData.ControlPoint;
    CurvedMove& move = _bezier.Emplace(from, to, control, std::move(moveData));
    // The curve reports progress before the point, so OnProgress comes before the node moves.
    move.curve.Time += [this, &move](float p) {
        if (_bezier.IsCurrent(move) && move.data.OnProgress) move.data.OnProgress(p);
    };
    move.curve.Cur += [this, &move](Vec2 p) {
        // OnProgress has just run and may have started another move or stopped this one; the old
        // curve must not place the node then.
        if (!_bezier.IsCurrent(move)) return;
        Velto::TransformExt::SetPos(GetNode(), p);
        OnMoving();
    };
}

void TikoFoodGameElementBase::Move(Vec2 pos, std::function<void()> onDone) {
    MoveData data;
    data.OnDone = std::move(onDone);
    Move(pos, std::move(data));
}

void TikoFoodGameElementBase::Move(const Platform::Node& t, MoveData moveData) {
    Move(t.Position().XY(), std::move(moveData));
}

void TikoFoodGameElementBase::Move(const Platform::Node& t, std::function<void()> onDone) {
    Move(t.Position().XY(), std::move(onDone));
}

void TikoFoodGameElementBase::MoveX(float x, std::function<void()> onDone) {
    // The other coordinate is the one held at the time of the call, so replacing a running move
    // keeps the node at its current height.
    Move(Vec2{x, GetNode().Position().y}, std::move(onDone));
}

void TikoFoodGameElementBase::MoveY(float y, std::function<void()> onDone) {
    Move(Vec2{GetNode().Position().x, y}, std::move(onDone));
}

void TikoFoodGameElementBase::MoveBackToInitPos(std::function<void()> onDone) {
    Move(_initPos, std::move(onDone));
}

void TikoFoodGameElementBase::MoveToInitPos(Vec2 offset, MoveData moveData) {
    // The jump comes first because Move takes the node's current position as its start.
    Velto::TransformExt::SetPos(GetNode(), _initPos + offset);
    Move(_initPos, std::move(moveData));
}

void TikoFoodGameElementBase::Pulse(int count, std::function<void()> onDone) {
    Velto::Tween::VTweenFactory::PulseOptions options;
    options.Count = count;
    PulseMotion& pulse = _twPulse.Emplace(Velto::Tween::VTweenFactory::Pulse(options));
    pulse.onDone = std::move(onDone);
    // Each step's own values, so the peak and the rest scale are reached exactly.
    for (auto& step : pulse.seq.Steps())
        step.OnLerp += [this, &pulse](Vec2 s) {
            if (!_twPulse.IsCurrent(pulse)) return;
            // Only x and y are animated; z is read afresh so that it survives the pulse.
            const Platform::Vec3 cur = GetNode().LocalScale();
            GetNode().SetLocalScale({s.x, s.y, cur.z});
        };
}

void TikoFoodGameElementBase::ShakeRotate(const Velto::Tween::VTweenFactory::ShakeRotateOptions& options,
                                          std::function<void()> onDone) {
    ShakeMotion& shake = _shaker.Emplace(Velto::Tween::VTweenFactory::ShakeRotate(options));
    shake.onDone = std::move(onDone);
    for (auto& step : shake.seq.Steps())
        step.OnLerp += [this, &shake](float degrees) {
            // Sets the rotation outright rather than adding to it, so any earlier local rotation
            // is overwritten.
            if (_shaker.IsCurrent(shake)) GetNode().SetLocalRotation(degrees);
        };
}

void TikoFoodGameElementBase::Lerp(float from, float to, const Velto::Tween::Timing& timing,
                                   std::function<void(float)> cur, std::function<void()> onDone,
                                   std::function<void()> onStart) {
    FloatLerp& lerp = _twFloat.Emplace(timing, from, to);
    lerp.cur = std::move(cur);
    lerp.onDone = std::move(onDone);
    lerp.tw.OnLerp += [this, &lerp](float v) {
        if (_twFloat.IsCurrent(lerp) && lerp.cur) lerp.cur(v);
    };
    // Hooked up before Start, or the start event would pass unheard.
    if (onStart) lerp.tw.OnStart += std::move(onStart);
    // An onStart that starts another Lerp replaces this one while it is starting.
    _twFloat.Guard([&lerp] { lerp.tw.Start(); });
}

void TikoFoodGameElementBase::StopMotions() {
    _bezier.Clear();
    _twFloat.Clear();
    _twPulse.Clear();
    _shaker.Clear();
}

void TikoFoodGameElementBase::StepMove(float dt) {
    // Update returns false once the curve has ended, which the slot takes as finished.
    auto done = _bezier.Step([dt](CurvedMove& m) { return !m.curve.Update(dt); });
    if (!done) return;
    // Begun before OnDone runs, so a Pulse called from OnDone replaces this one.
    if (done->data.ShouldPulseOnEnd) Pulse(1);
    if (done->data.OnDone) done->data.OnDone();
    // Raised even if OnDone has begun another move, in which case it follows that move's
    // OnMoveStart.
    OnMoveEnd();
}

void TikoFoodGameElementBase::StepLerp(float dt) {
    auto done = _twFloat.Step([dt](FloatLerp& l) {
        l.tw.Run(dt);
        return !l.tw.IsPlaying();
    });
    if (done && done->onDone) done->onDone();
}

void TikoFoodGameElementBase::StepPulse(float dt) {
    auto done = _twPulse.Step([dt](PulseMotion& p) {
        p.seq.Update(dt);
        return p.seq.IsFinished();
    });
    if (done && done->onDone) done->onDone();
}

void TikoFoodGameElementBase::StepShake(float dt) {
    auto done = _shaker.Step([dt](ShakeMotion& s) {
        s.seq.Update(dt);
        return s.seq.IsFinished();
    });
    if (done && done->onDone) done->onDone();
}

}  // namespace Tiko::Food
