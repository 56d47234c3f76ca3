/*
 * Turns drag events into grating. InitGameElement wires the callbacks; each drag move then calls
 * Grate, which offers the target the food's position and advances the ping-pong that slides the
 * food. The ping-pong advances nowhere else, so the food stands still when the finger does. The
 * particle lives from the start of a drag to its end, or until the target reports done, which also
 * disables the grater.
 */
#include "food/TikoFoodGameGratter.h"

#include "audio/VSfxManager.h"
#include "core/Configured.h"
#include "food/TikoFoodGameGratterTarget.h"
#include "input/VParticleObject.h"
#include "input/VParticlePool.h"
#include "platform/App.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

void TikoFoodGameGratter::InitGameElement(TikoFoodGameController& gc) {
    TikoFoodGameDraggable::InitGameElement(gc);
    if (srObject) _startObjPos = srObject->GetNode().LocalPosition().XY();
    _pingPong.emplace(0.0f, 1.0f, durationObjPingPong);
    _onValue = _pingPong->Current += [this](float t) { SetObjectAt(t); };
    _onSwitch = _pingPong->OnSwitch += [this] {
        if (srObject && sprGrated) srObject->sprite = sprGrated;
    };
    _onStart = OnStartDrag += [this] {
        ReleaseParticle();
        if (_particlePool) _particleObj = _particlePool->Activate(particleGrating, GetNode().Position());
    };
    _onDragging = OnDragging += [this] {
        if (_particleObj) _particleObj->SetPosition(GetNode().Position());
        // One frame's time per frame: extra moves within a frame only move the grater.
        Platform::App* app = Platform::App::Current();
        const long frame = app ? app->FrameCount() : _lastGrateFrame + 1;
        // With no App dt is 0, so pieces can still land but the food does not slide.
        Grate(frame == _lastGrateFrame || !app ? 0.0f : app->DeltaTime());
        _lastGrateFrame = frame;
        if (_sfx) _sfx->PlaySoundIfNotPlaying(sfxGrating);
    };
    _onFinish = OnFinishDrag += [this] { ReleaseParticle(); };
    if (target)
        _onTargetDone = target->IsDone.Subscribe([this](bool done) {
            if (!done) return;
            ReleaseParticle();
            SetDisabled(true);
        });
}

void TikoFoodGameGratter::SetObjectAt(float t) {
    VELTO_REQUIRE(srObject);
    // t 0 gives start minus offset, 0.5 the start itself and 1 start plus offset: with start x 5
    // and offset x 2 the food runs from 3 to 7.
    const Platform::Vec2 p = _startObjPos - offsetGratingObj + offsetGratingObj * (2 * t);
    srObject->GetNode().SetLocalPosition({p.x, p.y, 0});
}

void TikoFoodGameGratter::Grate(float dt) {
    // The piece is offered before the slide advances, so it lands where the food is now and not
    // one step ahead.
    if (target && srObject) target->OnGrate(srObject->GetNode().Position().XY());
    if (_pingPong) _pingPong->Update(dt);
}

void TikoFoodGameGratter::ForceDone() {
    if (VELTO_CONFIGURED(target)) target->ForceDone();
}

void TikoFoodGameGratter::ReleaseParticle() {
    if (!_particleObj) return;
    _particleObj->Release();
    _particleObj = nullptr;
}

}  // namespace Tiko::Food
