/*
 * Fades one sprite in through a single motion slot. Init moves the piece into place with alpha 0
 * and calls Show, which starts the fade, or drops it and sets full alpha when forced; Update steps
 * whatever fade is running.
 */
#include "food/TikoFoodGameGratterPiece.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "tween/Timing.h"

namespace Tiko::Food {

Platform::SpriteRenderer* TikoFoodGameGratterPiece::Renderer() {
    return sr ? sr : GetComponent<Platform::SpriteRenderer>();
}

void TikoFoodGameGratterPiece::Init(TikoFoodGameGratterTarget& target, Platform::Vec2 pos) {
    (void)target;
    if (Platform::SpriteRenderer* r = Renderer()) r->color.a = 0;
    const Platform::Vec3 cur = GetNode().Position();
    GetNode().SetPosition({pos.x, pos.y, cur.z});
    Show(false);
}

void TikoFoodGameGratterPiece::Show(bool isForce) {
    GetNode().SetActive(true);
    Platform::SpriteRenderer* r = Renderer();
    if (isForce) {
        // At once means fully there, even for a piece that had only begun to fade in.
        _tw.Clear();
        if (r) r->color.a = 1;
        return;
    }
    auto& fade = _tw.Emplace(Velto::Tween::Timing(durationShow), 0.0f, 1.0f);
    fade.OnLerp += [this, &fade, r](float a) {
        // A fade that has been replaced or cleared must not write its alpha over the value set
        // since, so it first checks that it is still the current one.
        if (_tw.IsCurrent(fade) && r) r->color.a = a;
    };
    fade.Start();
}

void TikoFoodGameGratterPiece::Update(float dt) {
    _tw.Step([dt](Velto::Tween::InterpolationFloat& tw) {
        tw.Run(dt);
        return !tw.IsPlaying();
    });
}

}  // namespace Tiko::Food
