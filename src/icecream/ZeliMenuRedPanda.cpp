/*
 * Bobs the panda down and up after its fly-in: Attach listens for the landing, MoveUpDown creates
 * the motion and Update steps it.
 */
#include "icecream/ZeliMenuRedPanda.h"

#include <algorithm>

#include "icecream/ZeliMenuObjAnimShow.h"
#include "platform/scene/Node.h"

namespace Tiko::IceCream {

void ZeliMenuRedPanda::Activated() {
    Attach();
}

void ZeliMenuRedPanda::Started() {
    // A component configured after its node went live attaches here, before the first frame.
    Attach();
}

void ZeliMenuRedPanda::Attach() {
    if (_attached || !animShow) return;
    _attached = true;
    _arrived = animShow->OnDone += [this] { MoveUpDown(); };
}

void ZeliMenuRedPanda::MoveUpDown() {
    // Taken at the landing, since the flight moves the node until then. Each step is measured from
    // this point, so the bobbing does not drift.
    _initPos = GetNode().LocalPosition();
    _pingPong.emplace(0.0f, 1.0f, kLegDuration);
    _pingPong->Current += [this](float v) {
        Platform::Vec3 p = _initPos;
        p.y -= std::clamp(v, 0.0f, 1.0f) * kDepth;
        GetNode().SetLocalPosition(p);
    };
}

void ZeliMenuRedPanda::Update(float dt) {
    if (_pingPong) _pingPong->Update(dt);
}

}  // namespace Tiko::IceCream
