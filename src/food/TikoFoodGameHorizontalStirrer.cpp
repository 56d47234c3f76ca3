/*
 * Maps the finger's x to a tool position between two limit nodes and to a tilt that changes evenly
 * from one end to the other.
 */
#include "food/TikoFoodGameHorizontalStirrer.h"

#include <algorithm>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

void TikoFoodGameHorizontalStirrer::SetDragPos(Platform::Vec2 pos) {
    if (!tool || !stirLeftLimit || !stirRightLimit) return;
    const float left = stirLeftLimit->Position().x;
    const float right = stirRightLimit->Position().x;
    // Limits given the wrong way round still keep the tool between them.
    const float x = std::clamp(pos.x, std::min(left, right), std::max(left, right));
    Platform::Node& node = tool->GetNode();
    const Platform::Vec3 cur = node.Position();
    node.SetPosition({x, cur.y, cur.z});
    // Equal limits would divide by zero, so a is 0 there.
    const float a = right == left ? 0.0f : std::clamp((x - left) / (right - left), 0.0f, 1.0f);
    // With limits -4 and 4 and stirRotation 5, x -4 gives 5 degrees, 0 gives none and 2 gives
    // -2.5.
    node.SetLocalRotation(stirRotation * (1 - 2 * a));
}

}  // namespace Tiko::Food
