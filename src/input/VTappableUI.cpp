#include "input/VTappableUI.h"

#include "platform/scene/Node.h"
#include "platform/ui/UIRect.h"

namespace Velto::TwoDee {

void VTappableUI::InitTappable(const Platform::Camera* camera) {
    VTappable::InitTappable(camera);
    _rt = GetNode().Rect();
}

void VTappableUI::OnTap(const Platform::PointerEvent& e) {
    // An overlay canvas ignores the camera; a camera canvas sees the point through it.
    const bool inside = _rt && _rt->ContainsScreenPoint(e.position, _camera);
    if (inside)
        OnEndInside(e);
    else
        OnEndOutside(e);
}

}  // namespace Velto::TwoDee
