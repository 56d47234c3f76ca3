/*
 * Counts out a wait while the child is idle, then lifts the node along half a sine wave and sets
 * it back where it stood. _hop tells the two phases apart: below zero it waits, otherwise it holds
 * the time into the hop.
 */
#include "icecream/ZeliIdleHop.h"

#include <cmath>

#include "platform/scene/Node.h"
#include "ui/TikoHintDirector.h"

namespace Tiko::IceCream {
namespace {

bool Same(Platform::Vec3 a, Platform::Vec3 b) {
    return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f && std::abs(a.z - b.z) < 1e-5f;
}

}  // namespace

bool ZeliIdleHop::ChildIsIdle() const {
    return !director || (director->CurrentStep() && director->IdleSeconds() >= idleBefore);
}

void ZeliIdleHop::Update(float dt) {
    Platform::Node& node = GetNode();
    if (_hop >= 0) {
        // Moved by something else since the last frame: that motion wins.
        if (!Same(node.LocalPosition(), _placed)) {
            _hop = -1;
            _wait = 0;
            return;
        }
        _hop += dt;
        Platform::Vec3 p = _rest;
        // With the defaults the lift peaks at 0.12 after 0.18 s; from 0.36 s on, p is exactly
        // _rest.
        if (_hop < duration)
            p.y += height * std::sin(3.14159265f * _hop / duration);
        else
            _hop = -1;
        node.SetLocalPosition(p);
        _placed = p;
        return;
    }
    if (!ChildIsIdle()) {
        _wait = 0;
        return;
    }
    _wait += dt;
    if (_wait < interval) return;
    _wait = 0;
    _hop = 0;
    _rest = _placed = node.LocalPosition();
}

}  // namespace Tiko::IceCream
