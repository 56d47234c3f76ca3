/*
 * Gates presses and releases by Disabled and wraps the variant's OnTap verdict between restoring
 * the node's scale and raising OnEndTap.
 */
#include "input/VTappable.h"

#include "platform/scene/Node.h"

namespace Velto::TwoDee {

void VTappable::InitTappable(const Platform::Camera* camera) {
    _camera = camera;
    Disabled = false;
}

void VTappable::AddScaleListener(float startTapScale, float endTapScale) {
    _squashes = true;
    auto setScale = [this](float s) {
        Platform::Node& node = GetNode();
        const Platform::Vec3 cur = node.LocalScale();
        node.SetLocalScale({s, s, cur.z});
    };
    OnStartTap += [setScale, startTapScale](const Platform::PointerEvent&) { setScale(startTapScale); };
    OnEndTap += [setScale, endTapScale](const Platform::PointerEvent&) { setScale(endTapScale); };
}

void VTappable::OnPointerDown(const Platform::PointerEvent& e) {
    ExecOnEnabled([&] {
        // Stored before OnStartTap, whose listener squashes the node. With scales 0.95 and 1 on a
        // node at 1.2, the press shows 0.95, OnTap sees 1.2 again and OnEndTap leaves 1.
        _unsquashed = GetNode().LocalScale();
        OnStartTap(e);
    });
}

void VTappable::OnPointerUp(const Platform::PointerEvent& e) {
    ExecOnEnabled([&] {
        if (_squashes) GetNode().SetLocalScale(_unsquashed);
        OnTap(e);
        OnEndTap(e);
    });
}

}  // namespace Velto::TwoDee
