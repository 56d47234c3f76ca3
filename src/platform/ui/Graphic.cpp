#include "platform/ui/Graphic.h"

#include "platform/scene/Node.h"
#include "platform/ui/UIRect.h"

namespace Platform {

void Graphic::Created() {
    if (!GetNode().Rect()) GetNode().AddComponent<UIRect>();
}

void Text::Created() {
    Graphic::Created();
    // Labels do not swallow touches meant for the button under them.
}

Vec2 Image::NativeSize() const {
    if (!sprite || sprite->pixelsPerUnit <= 0) return {0, 0};
    const float k = 100.0f / sprite->pixelsPerUnit;
    return {sprite->width * k, sprite->height * k};
}

void Image::SetNativeSize() {
    if (!sprite) return;
    if (UIRect* r = GetNode().Rect()) r->SetSize(NativeSize());
}

}  // namespace Platform
