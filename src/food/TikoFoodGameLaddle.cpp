/*
 * Carries sauce from a pot to a dish in alternating trips. Letting go of the ladle runs Scoop when
 * it is empty and Pour when it is filled; both disable dragging, fly to their node, then play the
 * dip and fade the sauce. The end of that fade updates the state and releases the ladle. IsFilled
 * picks the next trip, and IsDone, set by a full dish or by ForceDone, ends the cycle.
 */
#include "food/TikoFoodGameLaddle.h"

#include "audio/VSfxManager.h"
#include "core/Assert.h"
#include "core/Configured.h"
#include "food/TikoFoodGameScoopTarget.h"
#include "food/TikoFoodGameScoopable.h"
#include "input/VParticlePool.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "tween/Timing.h"

namespace Tiko::Food {

void TikoFoodGameLaddle::InitGameElement(TikoFoodGameController& gc) {
    TikoFoodGameDraggable::InitGameElement(gc);
    Velto::Assert::Present(scoopable, &GetNode(), "the ladle has no pot");
    Velto::Assert::Present(scoopTarget, &GetNode(), "the ladle has no dish");
    SetSauceAlpha(0);
    // Where the ladle was let go is not checked here; it flies to the pot or the dish from
    // wherever it is.
    _onFinish = OnFinishDrag += [this] {
        if (IsDone.Value()) return;
        if (IsFilled.Value())
            Pour();
        else
            Scoop();
    };
}

void TikoFoodGameLaddle::UpdateGameElement(float dt) {
    TikoFoodGameDraggable::UpdateGameElement(dt);
    if (auto done = _pingPong.Step([dt](Dip& d) {
            d.pingPong.Update(dt);
            return d.pingPong.IsFinished();
        }))
        if (done->onDone) done->onDone();
}

void TikoFoodGameLaddle::Scoop() {
    VELTO_REQUIRE(scoopable);
    SetDisabled(true);
    Move(scoopable->GetNode(), MoveData(0.5f, [this] {
             // The dip and the sauce fade start together, but only the end of the fade moves the
             // state on; the dip is for show and gets no callback.
             PlayAnimScoop();
             PlayAnimScoopSauce(true, [this] {
                 ScoopCount.Next(ScoopCount.Value() + 1);
                 scoopable->Scoop();
                 PlayScoopParticle();
                 if (_sfx) _sfx->PlaySound(sfxScoop);
                 IsFilled.Next(true);
                 Release();
             });
         }));
}

void TikoFoodGameLaddle::Pour() {
    VELTO_REQUIRE(scoopTarget);
    SetDisabled(true);
    Move(scoopTarget->GetNode(), MoveData(0.5f, [this] {
             PlayAnimScoop();
             PlayAnimScoopSauce(false, [this] {
                 PlayScoopParticle();
                 if (_sfx) _sfx->PlaySound(sfxPour);
                 // Emptied before the dish is asked for room, so the ladle already counts as empty
                 // when IsDone is raised.
                 IsFilled.Next(false);
                 const bool hasRoom = scoopTarget->Pour();
                 // Already done when ForceDone came during the pour: that one was the end.
                 if (hasRoom || IsDone.Value()) {
                     Release();
                     return;
                 }
                 SetDisabled(true);
                 if (_sfx) _sfx->PlaySound(sfxDone);
                 IsDone.Next(true);
             });
         }));
}

void TikoFoodGameLaddle::PlayAnimScoopSauce(bool show, std::function<void()> onDone) {
    // The fade waits 0.3 seconds after the flight of 0.5, so the sauce begins to change about 0.8
    // seconds after the trip starts.
    Lerp(
        show ? 0.0f : 1.0f, show ? 1.0f : 0.0f, Velto::Tween::Timing(durationScoop, 0.3f),
        [this](float a) { SetSauceAlpha(a); }, std::move(onDone));
}

void TikoFoodGameLaddle::PlayAnimScoop(std::function<void()> onDone) {
    Dip& dip = _pingPong.Emplace(std::move(onDone));
    dip.pingPong.Current += [this, &dip](float t) {
        if (!_pingPong.IsCurrent(dip)) return;
        const Platform::Vec3 s = GetNode().LocalScale();
        // At t 1 the ladle has scale 0.95 and is turned by -10 degrees; at t 0 it is back at scale
        // 1 and upright. The values are absolute, so any other x or y scale on this node is
        // overwritten.
        GetNode().SetLocalScale({1 - 0.05f * t, 1 - 0.05f * t, s.z});
        GetNode().SetLocalRotation(-10 * t);
    };
}

void TikoFoodGameLaddle::ForceDone() {
    if (IsDone.Value()) return;
    if (VELTO_CONFIGURED(scoopable)) scoopable->ForceDone();
    if (VELTO_CONFIGURED(scoopTarget)) scoopTarget->ForceDone();
    // A full dish takes no more sauce, so the finger cannot pick the ladle up again either.
    SetDisabled(true);
    // Raised after the pot and the dish have been finished, so subscribers find both in their
    // final state.
    IsDone.Next(true);
    PlayScoopParticle();
}

void TikoFoodGameLaddle::SetSauceAlpha(float alpha) {
    if (VELTO_CONFIGURED(srSauce)) srSauce->color.a = alpha;
}

void TikoFoodGameLaddle::PlayScoopParticle() {
    if (!_particlePool || particleScoop.empty()) return;
    // The effect appears at the sauce when there is a sprite for it, otherwise at the ladle
    // itself.
    const Platform::Node& at = srSauce ? srSauce->GetNode() : GetNode();
    _particlePool->Activate(particleScoop, at.Position());
}

void TikoFoodGameLaddle::Release() {
    // ForceDone may come while a scoop or a pour is still under way; the ladle then stays disabled
    // when that trip ends.
    SetDisabled(IsDone.Value());
}

}  // namespace Tiko::Food
