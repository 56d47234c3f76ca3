/*
 * Runs one topping of the strip. InitItem shows the thumbnail and stores the pictures, SpriteImg
 * hands out the current one, and Respawn moves on to the next and starts a scale pulse. The pulse
 * moves only while UpdateItem is being called, and its steps write the scale to the node.
 */
#include "food/TikoFoodGameScrollToppingItem.h"

#include <utility>

#include "core/Assert.h"
#include "core/SpriteExt.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

void TikoFoodGameScrollToppingItem::InitItem(std::shared_ptr<const Platform::Sprite> sprThumb,
                                             std::vector<std::shared_ptr<const Platform::Sprite>> sprImg) {
    _renderer = GetComponent<Platform::SpriteRenderer>();
    Velto::Assert::Present(_renderer, &GetNode(), "a strip topping needs a sprite renderer");
    if (_renderer) _renderer->sprite = std::move(sprThumb);
    _contents = std::move(sprImg);
    // Starting over at 0 keeps the index valid when the new list is shorter than the old one.
    _curContentIdx = 0;
}

bool TikoFoodGameScrollToppingItem::ShouldFocus(Platform::Vec2 worldPos) const {
    return _renderer && Velto::SpriteExt::Contains(*_renderer, worldPos);
}

std::shared_ptr<const Platform::Sprite> TikoFoodGameScrollToppingItem::SpriteImg() const {
    if (_contents.empty()) return nullptr;
    return _contents[static_cast<std::size_t>(_curContentIdx)];
}

void TikoFoodGameScrollToppingItem::Respawn() {
    // Wraps round: with three pictures the index runs 0, 1, 2, 0. The empty check also prevents a
    // modulo by zero.
    if (!_contents.empty()) _curContentIdx = (_curContentIdx + 1) % static_cast<int>(_contents.size());
    GetNode().SetActive(true);
    Velto::Tween::VTweenFactory::PulseOptions options;
    // A pulse that interrupts another starts from the rest scale, or the item would creep larger.
    if (!_tw) _restScale = GetNode().LocalScale().XY();
    options.InitScale = _restScale;
    Pulse& pulse = _tw.Emplace(Velto::Tween::VTweenFactory::Pulse(options));
    for (auto& step : pulse.Steps())
        step.OnLerp += [this, &pulse](Platform::Vec2 s) {
            // A pulse that has since been replaced must not write its scale over the newer one's.
            if (!_tw.IsCurrent(pulse)) return;
            const Platform::Vec3 cur = GetNode().LocalScale();
            // The pulse is flat, so the node's own z scale is passed through.
            GetNode().SetLocalScale({s.x, s.y, cur.z});
        };
}

void TikoFoodGameScrollToppingItem::UpdateItem(float dt) {
    (void)_tw.Step([dt](Pulse& p) {
        p.Update(dt);
        return p.IsFinished();
    });
}

}  // namespace Tiko::Food
