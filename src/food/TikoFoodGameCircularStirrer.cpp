/*
 * Turns the tool to the direction from the stirrer's own position to the finger; without a tool,
 * finger moves are ignored.
 */
#include "food/TikoFoodGameCircularStirrer.h"

#include "core/MathExtensions.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

void TikoFoodGameCircularStirrer::SetDragPos(Platform::Vec2 pos) {
    if (!tool) return;
    const Platform::Vec2 d = pos - GetNode().Position().XY();
    tool->GetNode().SetRotation(Velto::FloatExt::AngleBetween(d.x, d.y, -90));
}

}  // namespace Tiko::Food
