/*
 * Rolling drives the dough: each rolling frame advances a breath that scales the node, and a
 * finished breath moves on to the next picture or, past the last one, completes the dough. A pause
 * in rolling only resets the scale; the breath keeps its progress in its slot. Initialisation must
 * come first, as it records the resting scale that breaths swing around and finds the renderer.
 */
#include "food/TikoFoodGameDough.h"

#include "audio/VSfxManager.h"
#include "input/VParticlePool.h"
#include "platform/App.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

void TikoFoodGameDough::InitGameElement(TikoFoodGameController& gc) {
    TikoFoodGameElementBase::InitGameElement(gc);
    const Platform::Vec3 s = GetNode().LocalScale();
    _initScale = {s.x, s.y};
    _renderer = GetComponent<Platform::SpriteRenderer>();
    if (!sprites.empty()) ShowSprite(sprites.front());
}

void TikoFoodGameDough::OnRollStart() {
    TryInitAnimPulse();
}

void TikoFoodGameDough::OnRolling() {
    TryInitAnimPulse();
    // One frame's time per frame, however many moves the finger made in it.
    Platform::App* app = Platform::App::Current();
    // Three finger moves in a 0.02 s frame advance the breath by 0.02 s, not 0.06 s.
    if (!app || app->FrameCount() == _lastRollFrame) return;
    _lastRollFrame = app->FrameCount();
    const float dt = app->DeltaTime();
    auto done = _pingPong.Step([dt](Velto::Tween::VSmoothPingPong& p) {
        p.Update(dt);
        return p.IsFinished();
    });
    if (done) SetNextSprite();
}

void TikoFoodGameDough::OnRollStop() {
    const Platform::Vec3 s = GetNode().LocalScale();
    GetNode().SetLocalScale({_initScale.x, _initScale.y, s.z});
}

void TikoFoodGameDough::TryInitAnimPulse() {
    // A breath under way keeps its drawn values; new ones are drawn only once the slot is empty.
    if (_pingPong) return;
    const float d = pulseDeltaScale.GetRand();
    const float rest = _initScale.x;
    Velto::Tween::PingPongOptions options;
    // A resting scale of 1 with a drawn delta of 0.05 swings between 0.95 and 1.05.
    options.From = rest - d;
    options.To = rest + d;
    options.Duration = pulseDuration.GetRand();
    options.Count = pulseCount;
    auto& breath = _pingPong.Emplace(rest, options);
    breath.Current += [this, &breath](float scale) {
        // A breath that is no longer the slot's current one must not touch the scale.
        if (!_pingPong.IsCurrent(breath)) return;
        const Platform::Vec3 s = GetNode().LocalScale();
        GetNode().SetLocalScale({scale, scale, s.z});
    };
}

void TikoFoodGameDough::SetNextSprite() {
    if (IsDone.Value()) return;
    ++_curSprite;
    // With three pictures, the first two breaths show indices 1 and 2, and the third completes the
    // dough without changing the picture.
    if (_curSprite < static_cast<int>(sprites.size())) {
        if (_particlePool) _particlePool->Activate(particleNextSprite, GetNode().Position());
        if (_sfx) _sfx->PlaySound(sfxNextSprite);
        ShowSprite(sprites[static_cast<std::size_t>(_curSprite)]);
        return;
    }
    IsDone.Next(true);
    if (_sfx) _sfx->PlaySound(sfxRollDone);
}

TikoFoodGameDough& TikoFoodGameDough::ForceDone() {
    if (IsDone.Value()) return *this;
    if (!sprites.empty()) {
        _curSprite = static_cast<int>(sprites.size()) - 1;
        ShowSprite(sprites.back());
    }
    IsDone.Next(true);
    return *this;
}

void TikoFoodGameDough::SetBaked() {
    ShowSprite(sprBaked);
}

void TikoFoodGameDough::ShowSprite(const std::shared_ptr<const Platform::Sprite>& sprite) {
    if (_renderer && sprite) _renderer->sprite = sprite;
}

}  // namespace Tiko::Food
