/*
 * Adds the visible stream and the jitter to the base pour. Once the base has flown in and tilted,
 * OnPourBegin shows the stream and starts up to three separate motions: the jitter, the fall, and
 * a Lerp that ends the pour through OnPourDone. The fall and the jitter live in their own slots,
 * stepped after the base update.
 */
#include "food/TikoFoodGamePourable.h"

#include <vector>

#include "core/Configured.h"
#include "core/MathExtensions.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "tween/Timing.h"

namespace Tiko::Food {

using Platform::Vec2;

void TikoFoodGamePourable::InitGameElement(TikoFoodGameController& gc) {
    TikoFoodGamePourableBase::InitGameElement(gc);
    if (VELTO_CONFIGURED(liquid)) liquid->GetNode().SetActive(false);
}

void TikoFoodGamePourable::UpdateGameElement(float dt) {
    TikoFoodGamePourableBase::UpdateGameElement(dt);
    _twLiquid.Step([dt](Velto::Tween::InterpolationFloat& tw) {
        tw.Run(dt);
        return !tw.IsPlaying();
    });
    _shaker.Step([dt](Jitter& seq) {
        seq.Update(dt);
        return seq.IsFinished();
    });
}

void TikoFoodGamePourable::OnPourBegin() {
    TryShake();
    if (content && sprStartPour) content->sprite = sprStartPour;
    if (liquid) {
        liquid->GetNode().SetActive(true);
        liquid->SetEnabled(true);
    }
    TryPlayAnimLiquid();
    // This Lerp runs even without a stream, because its end is what sends the container away. The
    // two equal times add up: with pouringDuration 1 that is after 2 seconds.
    Lerp(
        1, 0, Velto::Tween::Timing(pouringDuration, pouringDuration),
        [this](float alpha) {
            // With a drop offset the fall sets the alpha itself, and writing it here too would
            // make the two motions fight.
            if (liquidDropOffsetY == 0) SetAlpha(liquid, alpha);
        },
        [this] { OnPourDone(true); });
}

void TikoFoodGamePourable::TryPlayAnimLiquid() {
    if (liquidDropOffsetY <= 0 || !liquid) return;
    Platform::Node& stream = liquid->GetNode();
    // Taken once, so each step is measured from the start and not added to the last. With an
    // offset of 2, t = 0.5 puts the stream 1 unit lower, half transparent and turned 15 degrees.
    const Platform::Vec3 from = stream.Position();
    auto& fall = _twLiquid.Emplace(Velto::Tween::Timing(1.0f), 0.0f, 1.0f);
    fall.OnLerp += [this, &fall, &stream, from](float t) {
        if (!_twLiquid.IsCurrent(fall)) return;
        stream.SetPosition({from.x, from.y - liquidDropOffsetY * t, from.z});
        SetAlpha(liquid, 1 - t);
        stream.SetLocalRotation(30 * t);
    };
    fall.Start();
}

void TikoFoodGamePourable::TryShake() {
    if (shakeOffset.x == 0 && shakeOffset.y == 0) return;
    const int count = Velto::MathExtensions::RandomBetween(10, 12);
    std::vector<Vec2> offsets;
    offsets.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        offsets.push_back(
            {shakeOffset.x * Velto::FloatExt::Random(-1, 1), shakeOffset.y * Velto::FloatExt::Random(-1, 1)});
    auto& jitter =
        _shaker.Emplace(Velto::Tween::VTweenFactory::ShakeMove(GetNode().Position().XY(), 0.01f, offsets));
    // Each step's own values, so the last one lands exactly back home.
    for (auto& step : jitter.Steps())
        step.OnLerp += [this, &jitter](Vec2 p) {
            if (!_shaker.IsCurrent(jitter)) return;
            const Platform::Vec3 cur = GetNode().Position();
            GetNode().SetPosition({p.x, p.y, cur.z});
        };
}

void TikoFoodGamePourable::ForceDone() {
    // These two slots belong to this class, so they are emptied here; left filled, they would go
    // on moving the nodes at later updates.
    _twLiquid.Clear();
    _shaker.Clear();
    TikoFoodGamePourableBase::ForceDone();
}

}  // namespace Tiko::Food
