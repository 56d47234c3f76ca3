#include "icecream/ZeliGameIceCream.h"

#include <algorithm>
#include <utility>

#include "core/Configured.h"
#include "core/NodeExt.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "tween/VTweenFactory.h"

namespace Tiko::IceCream {

namespace {

// The syrup's length when it first touches the scoop, of its whole length.
constexpr float kSyrupStartLength = 0.15f;

}  // namespace

void ZeliGameIceCream::Move(Platform::Vec2 from, Platform::Vec2 to, std::function<void()> onDone) {
    Velto::Tween::VTweenFactory::BezierMoveOptions options;
    options.From = from;
    options.To = to;
    options.Duration = kMoveDuration;
    options.ControlPoint = kMoveControlPoint;
    options.CurPos = [this](Platform::Vec2 p) { Velto::TransformExt::SetPos(GetNode(), p); };
    Velto::TransformExt::SetPos(GetNode(), from);
    Flight& flight = _twMove.Emplace(Velto::Tween::VTweenFactory::BezierMove(std::move(options)));
    flight.onDone = std::move(onDone);
}

void ZeliGameIceCream::Remove(Platform::Vec2 to, std::function<void()> onDone) {
    Move(GetNode().Position().XY(), to, std::move(onDone));
}

ZeliGameIceCream& ZeliGameIceCream::SetSprite(std::shared_ptr<const Platform::Sprite> spr,
                                              std::shared_ptr<const Platform::Sprite> swirl) {
    if (!spr) return *this;
    if (VELTO_CONFIGURED(srCream)) srCream->sprite = std::move(spr);
    if (srSwirl) {
        srSwirl->GetNode().SetActive(swirl != nullptr);
        srSwirl->sprite = std::move(swirl);
    }
    return *this;
}

void ZeliGameIceCream::AddSyrup(std::shared_ptr<const Platform::Sprite> sprite, Platform::Vec2 /*fromPos*/) {
    if (!sprite || !srSyrup) return;
    srSyrup->sprite = std::move(sprite);
    srSyrup->GetNode().SetActive(true);
    _syrupRun = 0;
    RunSyrup(0);
}

void ZeliGameIceCream::RunSyrup(float dt) {
    if (_syrupRun < 0 || !srSyrup) return;
    _syrupRun += dt;
    const float t = std::min(1.0f, _syrupRun / kSyrupRunDuration);
    // Quick at first, slowing as it reaches the drips' ends.
    const float length = kSyrupStartLength + (1 - kSyrupStartLength) * (1 - (1 - t) * (1 - t));
    const Platform::Vec3 s = srSyrup->GetNode().LocalScale();
    srSyrup->GetNode().SetLocalScale({s.x, length, s.z});
    if (t >= 1) _syrupRun = -1;
}

void ZeliGameIceCream::UpdateCream(float dt) {
    RunSyrup(dt);
    // Taken out of the slot before its callback runs, so the callback may start the next flight.
    auto landed = _twMove.Step([dt](Flight& f) {
        f.tw.Run(dt);
        return !f.tw.IsPlaying();
    });
    if (landed && landed->onDone) landed->onDone();
}

void ZeliGameIceCream::SetSortingOrder(int order) {
    if (VELTO_CONFIGURED(srCream)) srCream->sortingOrder = order;
    // At the scoop's own order, after it in the tree: over the scoop, under its syrup.
    if (srSwirl) srSwirl->sortingOrder = order;
    if (VELTO_CONFIGURED(srSyrup)) srSyrup->sortingOrder = order + 1;
}

}  // namespace Tiko::IceCream
