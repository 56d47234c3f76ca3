/*
 * Moves a panel between two spots at the left edge of the view. Start works out both ends once and
 * loads a tween into _tw, and Step, which the owner has to call each frame, advances it and so
 * moves the panel.
 */
#include "icecream/ZeliEdgeSlide.h"

#include <utility>

#include "core/NodeExt.h"
#include "core/SpriteExt.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "tween/TweenMath.h"

namespace Tiko::IceCream {

Platform::Vec2 ZeliEdgeSlide::Pos(const Platform::Camera* camera, const Platform::SpriteRenderer* bound,
                                  bool shown) {
    const Platform::Vec2 p = camera ? camera->ViewportToWorldPoint({0, 0.5f, 0}).XY() : Platform::Vec2{0, 0};
    const float w = bound ? Velto::SpriteExt::Width(*bound) : 0;
    // The position is the panel's centre, hence half the width: with the edge at x = -10 and a
    // width of 4, shown is -8 and hidden is -12.
    return shown ? p + Platform::Vec2{w / 2, 0} : p - Platform::Vec2{w / 2, 0};
}

void ZeliEdgeSlide::Start(Platform::Node& panel, const Platform::Camera* camera,
                          const Platform::SpriteRenderer* bound, bool show, std::function<void()> onDone) {
    if (show) panel.SetActive(true);
    const Platform::Vec2 from = Pos(camera, bound, !show);
    const Platform::Vec2 to = Pos(camera, bound, show);
    Velto::TransformExt::SetPos(panel, from);
    auto& tw = _tw.Emplace(0.0f, 1.0f, kDuration);
    // The panel is held by reference, so it must outlive the slide.
    tw.OnLerp += [&panel, from, to](float t) {
        const Platform::Vec2 p = Velto::Tween::detail::LerpUnit(from, to, Velto::Tween::detail::Clamp01(t));
        Velto::TransformExt::SetPos(panel, p);
    };
    if (onDone) tw.OnDone += std::move(onDone);
}

void ZeliEdgeSlide::Step(float dt) {
    _tw.Step([dt](Velto::Tween::InterpolationFloat& tw) {
        tw.Run(dt);
        return !tw.IsPlaying();
    });
}

}  // namespace Tiko::IceCream
