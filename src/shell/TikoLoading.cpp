/*
 * Switches an overlay node on and off, starting hidden, and puts off building its content until it
 * is first needed.
 */
#include "shell/TikoLoading.h"

#include "platform/scene/Node.h"
#include "shell/TikoLoadingObject.h"

namespace Tiko {

void TikoLoading::StartSystem(Velto::VEngine&) {
    GetNode().SetActive(false);
}

void TikoLoading::Show(bool flag) {
    // Calls do not nest: one Show(false) hides the overlay after several Show(true).
    if (flag == _isShowing) return;
    _isShowing = flag;
    GetNode().SetActive(flag);
    if (flag && !_obj && loadingObjectTemplate) {
        Platform::Node& copy = loadingObjectTemplate.Instantiate(GetNode());
        _obj = copy.GetComponent<TikoLoadingObject>();
        if (_obj) _obj->Init();
    }
}

}  // namespace Tiko
