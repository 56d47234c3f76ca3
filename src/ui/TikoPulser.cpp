/*
 * Drives a node's scale from a ping-pong tween that Update steps and that is dropped when it ends.
 */
#include "ui/TikoPulser.h"

#include <utility>

#include "core/MathExtensions.h"
#include "core/NodeExt.h"
#include "platform/scene/Node.h"

namespace Tiko {

// The base is read once, from x alone, so restarting a bump halfway does not make the scale creep
// up.
TikoPulser::TikoPulser(Platform::Node& target) : _initScale(target.LocalScale().x), _target(&target) {}

void TikoPulser::Pulse(std::function<void()> onDone) {
    // Up and back: two legs of 0.1 s.
    _pingPong.emplace(0.0f, 1.0f, 0.1f, 2);
    _pingPong->Current += [this](float v) {
        const float s = _initScale + 0.05f * Velto::MathExtensions::Clamp(v, 0.0f, 1.0f);
        Velto::TransformExt::SetScale(*_target, s);
    };
    _pingPong->OnDone += [this, onDone = std::move(onDone)]() mutable {
        auto done = std::move(onDone);
        _pingPong.reset();
        if (done) done();
    };
}

void TikoPulser::Update(float dt) {
    if (_pingPong) _pingPong->Update(dt);
}

}  // namespace Tiko
