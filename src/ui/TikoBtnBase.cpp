#include "ui/TikoBtnBase.h"

#include <utility>

namespace Tiko {

void TikoBtnBase::InitBtn(const Platform::Camera* camera, std::function<void()> onTap) {
    InitTappable(camera);
    if (!_hasScaleListener) {
        // Pressed buttons shrink to 95 % so a small finger sees that it hit something.
        AddScaleListener(0.95f, 1);
        _hasScaleListener = true;
    }
    _onTap.Reset();
    if (onTap) _onTap = OnEndInside += [onTap = std::move(onTap)](const Platform::PointerEvent&) { onTap(); };
}

}  // namespace Tiko
