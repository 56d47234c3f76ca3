#include "icecream/ZeliMenuAnimPulse.h"

#include "icecream/ZeliMenuObjAnimShow.h"
#include "platform/scene/Node.h"

namespace Tiko::IceCream {

void ZeliMenuAnimPulse::Activated() {
    Attach();
}

void ZeliMenuAnimPulse::Started() {
    // A component configured after its node went live attaches here, before the first frame.
    Attach();
}

void ZeliMenuAnimPulse::Attach() {
    if (_attached || !animShow) return;
    _attached = true;
    _arrived = animShow->OnDone += [this] { Shake(); };
}

void ZeliMenuAnimPulse::Shake() {
    // The same wobble over and over: restarted, not rebuilt, so the menu allocates nothing per frame.
    if (_twShake) {
        _twShake->Restart();
        return;
    }
    Velto::Tween::PingPongOptions options;
    options.From = -kAngle;
    options.To = kAngle;
    options.Duration = kSwing;
    options.Count = kSwings;
    _twShake.emplace(Velto::Tween::VSmoothPingPong::InitOptions{.Delay = kRest, .Value = 0}, options);
    _twShake->Current += [this](float degrees) { GetNode().SetLocalRotation(degrees); };
}

void ZeliMenuAnimPulse::Update(float dt) {
    if (!_twShake) return;
    _twShake->Update(dt);
    // Started again here rather than from its own end callback, which runs inside the motion.
    if (_twShake->IsFinished()) Shake();
}

}  // namespace Tiko::IceCream
