#include "ui/TikoFitToParent.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/UIRect.h"

namespace Tiko {

void TikoFitToParent::Started() {
    const Platform::UIRect* own = GetNode().Rect();
    const Platform::Node* parent = GetNode().Parent();
    const Platform::UIRect* outer = parent ? parent->Rect() : nullptr;
    if (!own || !outer) return;
    const Platform::Vec2 size = own->Size();
    const Platform::Vec2 room = outer->Size();
    // An empty rect has nothing to fit; scaling it would only spread infinities down the tree.
    if (size.x <= 0 || size.y <= 0) return;
    const float scale = std::min((room.x - offset) / size.x, (room.y - offset) / size.y);
    GetNode().SetLocalScale({scale, scale, 0});
}

}  // namespace Tiko
