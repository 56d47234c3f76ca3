#include "icecream/ZeliGameIceCream.h"

#include <utility>

#include "core/NodeExt.h"
#include "platform/Node.h"
#include "platform/SpriteRenderer.h"
#include "tween/VTweenFactory.h"

namespace Tiko::IceCream {

void ZeliGameIceCream::Move(Platform::Vec2 from, Platform::Vec2 to, std::function<void()> onDone) {
    Velto::Tween::VTweenFactory::BezierMoveOptions options;
    options.From = from;
    options.To = to;
    options.Duration = kMoveDuration;
    options.ControlPoint = kMoveControlPoint;
    options.CurPos = [this](Platform::Vec2 p) { Velto::TransformExt::SetPos(GetNode(), p.x, p.y); };
    Velto::TransformExt::SetPos(GetNode(), from.x, from.y);
    Flight& flight = _twMove.Emplace(Velto::Tween::VTweenFactory::BezierMove(std::move(options)));
    flight.onDone = std::move(onDone);
}

void ZeliGameIceCream::Remove(Platform::Vec2 to, std::function<void()> onDone) {
    Move(GetNode().Position().XY(), to, std::move(onDone));
}

ZeliGameIceCream& ZeliGameIceCream::SetSprite(std::shared_ptr<const Platform::Sprite> spr,
                                              std::shared_ptr<const Platform::Sprite> swirl) {
    if (!spr) return *this;
    if (srCream) srCream->sprite = std::move(spr);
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
}

void ZeliGameIceCream::UpdateCream(float dt) {
    // Taken out of the slot before its callback runs, so the callback may start the next flight.
    auto landed = _twMove.Step([dt](Flight& f) {
        f.tw.Run(dt);
        return !f.tw.IsPlaying();
    });
    if (landed && landed->onDone) landed->onDone();
}

void ZeliGameIceCream::SetSortingOrder(int order) {
    if (srCream) srCream->sortingOrder = order;
    // At the scoop's own order, after it in the tree: over the scoop, under its syrup.
    if (srSwirl) srSwirl->sortingOrder = order;
    if (srSyrup) srSyrup->sortingOrder = order + 1;
}

}  // namespace Tiko::IceCream
