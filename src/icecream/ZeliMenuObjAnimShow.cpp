/*
 * Flies a sprite along a quadratic curve to the place where it stood when InitAnim was called.
 * InitAnim works out the start and the control point and creates the tween, which UpdateAnim
 * steps. MoveTo turns the tween's 0 to 1 into a position, and Land plays the effect and the sound
 * and tells the listeners. Only x and y travel; z stays as it was.
 */
#include "icecream/ZeliMenuObjAnimShow.h"

#include <cmath>

#include "audio/VSfxManager.h"
#include "core/Assert.h"
#include "icecream/ZeliMenuController.h"
#include "input/VParticlePool.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "tween/VBezierCurve.h"

namespace Tiko::IceCream {

namespace {

// An object resting on an axis of the screen's middle leaves from the anchor itself on that axis.
float SideOf(float v) {
    constexpr float kTolerance = 1e-5f;
    if (std::fabs(v) <= kTolerance) return 0;
    return v > 0 ? 1.0f : -1.0f;
}

}  // namespace

void ZeliMenuObjAnimShow::InitAnim(ZeliMenuController& controller) {
    _controller = &controller;
    _renderer = GetComponent<Platform::SpriteRenderer>();
    Velto::Assert::Present(_renderer, &GetNode(), "a fly-in object needs a sprite renderer");
    if (!_renderer) return;

    Platform::Node& node = GetNode();
    // Read before the node is moved below: whatever position it has now becomes the end of the
    // flight, so call this while the object is at rest.
    const Platform::Vec3 rest = node.Position();
    _rest = {rest.x, rest.y};
    _z = rest.z;
    const Platform::Vec3 size = _renderer->WorldBounds().Size();

    Platform::Vec2 anchor = _rest;
    if (const Platform::Camera* cam = controller.renderCamera) {
        const Platform::Vec3 a = cam->ViewportToWorldPoint({screenAnchor.x, screenAnchor.y, 1});
        anchor = {a.x, a.y};
    }
    // Half its size beyond the anchor, on the side where it rests, so it starts just out of sight.
    _start = {anchor.x + SideOf(_rest.x) * size.x * 0.5f, anchor.y + SideOf(_rest.y) * size.y * 0.5f};
    // With start (-6, 0), rest (-2, 0) and controlPoint (0, 3) this is (-4, 3); halfway the curve
    // passes (-4, 1.5), so the path bends by half of controlPoint.
    _control = (_start + _rest) * 0.5f + controlPoint;
    // Moved right away, so an object with a delay waits at its start rather than in its resting
    // place.
    node.SetPosition({_start.x, _start.y, _z});

    _tw.emplace(0.0f, 1.0f, duration, delay);
    _tw->OnLerp += [this](float t) { MoveTo(t); };
    _tw->OnDone += [this] { Land(); };
}

void ZeliMenuObjAnimShow::UpdateAnim(float dt) {
    if (_tw) _tw->Run(dt);
}

void ZeliMenuObjAnimShow::MoveTo(float t) {
    const Platform::Vec2 p = Velto::Tween::VBezierCurve::Quadratic(_start, _control, _rest, t);
    GetNode().SetPosition({p.x, p.y, _z});
}

void ZeliMenuObjAnimShow::Land() {
    if (_controller) {
        if (auto* pool = _controller->ParticlePool(); pool && !particle.empty())
            pool->Activate(particle, {_rest.x, _rest.y, _z});
        if (auto* sfx = _controller->Sfx(); sfx && !sfxDone.empty()) sfx->PlaySound(sfxDone);
    }
    _tw.reset();
    OnDone.Raise();
}

}  // namespace Tiko::IceCream
