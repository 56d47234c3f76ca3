/*
 * Lets one pointer hold a widget; another replaces it unless the current app still reports the
 * holder as down.
 */
#include "ui/TikoSingleTouch.h"

#include "platform/App.h"

namespace Tiko {

bool TikoSingleTouch::Take(const Platform::PointerEvent& e) {
    if (_pointerId && *_pointerId != e.pointerId) {
        Platform::App* app = Platform::App::Current();
        if (app && app->Events().IsPointerDown(*_pointerId)) return false;
    }
    _pointerId = e.pointerId;
    return true;
}

}  // namespace Tiko
