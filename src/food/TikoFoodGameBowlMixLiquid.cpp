/*
 * Fades a sprite in by driving its alpha from a tween that UpdateMix advances and that reports its
 * end through IsDone.
 */
#include "food/TikoFoodGameBowlMixLiquid.h"

#include <algorithm>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "tween/Timing.h"

namespace Tiko::Food {

void TikoFoodGameBowlMixLiquid::InitMix(TikoFoodGameBowl&) {
    _renderer = GetComponent<Platform::SpriteRenderer>();
    GetNode().SetActive(false);
}

void TikoFoodGameBowlMixLiquid::Mix(float duration) {
    if (_renderer) _renderer->color.a = 0;
    GetNode().SetActive(true);
    _twShow =
        std::make_unique<Velto::Tween::InterpolationFloat>(Velto::Tween::Timing(duration, delay), 0.0f, 1.0f);
    // The tween runs from 0 to 1 and is scaled here: targetAlpha 0.8 at t 0.5 gives alpha 0.4.
    _twShow->OnLerp += [this](float t) {
        if (_renderer) _renderer->color.a = targetAlpha * std::clamp(t, 0.0f, 1.0f);
    };
    _twShow->Start();
}

void TikoFoodGameBowlMixLiquid::UpdateMix(float dt) {
    if (!_twShow) return;
    _twShow->Run(dt);
    if (_twShow->IsPlaying()) return;
    // Dropped before IsDone is raised, so its listeners already see IsFading as false.
    _twShow.reset();
    IsDone.Next(true);
}

}  // namespace Tiko::Food
