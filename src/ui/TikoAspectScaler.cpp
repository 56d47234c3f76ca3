/*
 * Divides the rect's width by `referenceWidth` and scales x and y alike: 1420 over 1136 gives
 * 1.25.
 */
#include "ui/TikoAspectScaler.h"

#include "platform/scene/Node.h"
#include "platform/ui/UIRect.h"

namespace Tiko {

void TikoAspectScaler::Started() {
    const Platform::UIRect* rect = GetNode().Rect();
    if (!rect || referenceWidth <= 0) return;
    const float scale = rect->Size().x / referenceWidth;
    GetNode().SetLocalScale({scale, scale, 0});
}

}  // namespace Tiko
