/*
 * Plays a pour as a chain of end callbacks: the flight's end starts the tilt, the tilt's end
 * starts the fade and a delayed turn back, and that turn's end calls ForceDone. The flight and the
 * tilts use the base's move and Lerp slots, while the fade and the container's exit share _twPour,
 * so only one of those two can run at a time.
 */
#include "food/TikoFoodGameFryingIngredPourable.h"

#include <utility>

#include "audio/VSfxManager.h"
#include "core/Configured.h"
#include "food/TikoFoodGameFryingPan.h"
#include "input/VParticleObject.h"
#include "input/VParticlePool.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "tween/Timing.h"

namespace Tiko::Food {

namespace {

constexpr float kFlight = 0.5f;
constexpr float kTilt = 0.5f;
constexpr float kExit = 1.0f;

}  // namespace

void TikoFoodGameFryingIngredPourable::InitGameElement(TikoFoodGameController& gc) {
    TikoFoodGameFryingIngredBase::InitGameElement(gc);
    if (VELTO_CONFIGURED(srPour)) srPour->GetNode().SetActive(false);
}

void TikoFoodGameFryingIngredPourable::UpdateGameElement(float dt) {
    TikoFoodGameFryingIngredBase::UpdateGameElement(dt);
    // Stepped after the base, so a fade started by the tilt's end callback already advances in
    // this frame.
    auto done = _twPour.Step([dt](PourMotion& m) {
        m.tw.Run(dt);
        return !m.tw.IsPlaying();
    });
    if (done && done->onDone) done->onDone();
}

void TikoFoodGameFryingIngredPourable::SetOwnAlpha(float alpha) {
    if (_renderer) _renderer->color.a = alpha;
}

void TikoFoodGameFryingIngredPourable::MoveToPan(TikoFoodGameFryingPan& pan, std::function<void()> onDone) {
    IsPouring.Next(true);
    if (_renderer) _renderer->sortingOrder = _initSortingOrder;
    // Invisible through the flight and the tilt; the fade brings the ingredient back.
    SetOwnAlpha(0);
    if (VELTO_CONFIGURED(srPour)) srPour->GetNode().SetActive(true);
    SetDisabled(true);
    // Shared so that the nested callbacks pass along one onDone instead of copying it at each
    // stage.
    auto finish = std::make_shared<std::function<void()>>(std::move(onDone));
    Move(pan.GetNode().Position().XY(), MoveData(kFlight, [this, finish] {
             if (_sfx) _sfx->PlaySound(sfxStartPour);
             Rotate(0, rotationPour, 0, [this, finish] {
                 if (srPour && sprPouring) srPour->sprite = sprPouring;
                 if (_particlePool && particlePos)
                     _particle = _particlePool->Activate(particlePour, particlePos->Position());
                 // The look changes while alpha is still 0, so the swap is not seen.
                 if (_renderer && sprReady) _renderer->sprite = sprReady;
                 auto& fade = _twPour.Emplace(durationPour, true);
                 fade.tw.OnLerp += [this, &fade](float a) {
                     if (_twPour.IsCurrent(fade)) SetOwnAlpha(a);
                 };
                 fade.tw.Start();
                 // The delay holds the tilt for as long as the fade lasts. With durationPour 1 the
                 // landing is reported after 0.5 flight + 0.5 tilt + 1 pour + 0.5 back = 2.5
                 // seconds, and the exit takes another second.
                 Rotate(rotationPour, 0, durationPour, [this, finish] {
                     ForceDone();
                     if (*finish) (*finish)();
                 });
             });
         }));
}

void TikoFoodGameFryingIngredPourable::ForceDone() {
    if (_particle) {
        _particle->Release();
        _particle = nullptr;
    }
    // Whatever was still fading in lies in the pan in full.
    if (_twPour.Get() && _twPour.Get()->isFade) {
        // The exit started below takes the same slot and would otherwise leave the ingredient half
        // transparent.
        _twPour.Clear();
        SetOwnAlpha(1);
    }
    SetDisabled(true);
    IsInPan.Next(true);
    MovePourableOutOfScreen();
    IsPouring.Next(false);
}

void TikoFoodGameFryingIngredPourable::Rotate(float from, float to, float delay,
                                              std::function<void()> onDone) {
    // Null without a container; the Lerp still runs then, because its end callback carries the
    // sequence on.
    Platform::Node* container = srPour ? &srPour->GetNode() : nullptr;
    Lerp(
        from, to, Velto::Tween::Timing(kTilt, delay),
        [container](float degrees) {
            if (container) container->SetLocalRotation(degrees);
        },
        std::move(onDone));
}

void TikoFoodGameFryingIngredPourable::MovePourableOutOfScreen(std::function<void()> onDone) {
    if (!srPour) {
        // Nothing has to leave, so the caller is answered at once.
        if (onDone) onDone();
        return;
    }
    Platform::Node& container = srPour->GetNode();
    const Platform::Vec2 from = container.Position().XY();
    auto& exit = _twPour.Emplace(kExit, false);
    exit.onDone = std::move(onDone);
    exit.tw.OnLerp += [this, &exit, &container, from](float t) {
        if (!_twPour.IsCurrent(exit)) return;
        // From x = 10, halfway gives x = -20. The start is fixed when the exit begins, and the
        // depth is kept.
        const Platform::Vec2 p = Platform::Vec2::Lerp(from, kOutOfScreen, t);
        const Platform::Vec3 cur = container.Position();
        container.SetPosition({p.x, p.y, cur.z});
    };
    exit.tw.Start();
}

}  // namespace Tiko::Food
