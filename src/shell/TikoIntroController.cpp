/*
 * Plays a fixed chain of steps in which each step is a callback kept until the wait or the fade
 * before it has ended. Started builds the whole chain, Wait and Show each store one link of it,
 * and Update runs the stored link when its time is up. There is one slot for a wait and one for a
 * fade, so steps of the same kind have to follow each other.
 */
#include "shell/TikoIntroController.h"

#include "core/Configured.h"
#include "platform/App.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "tween/VBezierCurve.h"

namespace Tiko {

using Platform::Vec2;

void TikoIntroController::Started() {
    // Both halves wait out of sight until their turn.
    for (auto* sr : {srLogoPartA, srLogoPartB})
        if (sr) sr->color.a = 0;
    // Timeline: 0.5 s of waiting, 0.5 s for each half and 1 s of rest, so the next scene is
    // requested after about 2.5 s.
    Wait(0.5f, [this] {
        if (VELTO_CONFIGURED(audioSource)) audioSource->Play();
        Show(srLogoPartA, {-1, 0}, [this] {
            Show(srLogoPartB, {1, 0}, [this] { Wait(1.0f, [this] { LoadNextScene(); }); });
        });
    });
}

void TikoIntroController::Wait(float seconds, std::function<void()> then) {
    _timer.emplace(seconds);
    _afterTimer = std::move(then);
}

void TikoIntroController::Show(Platform::SpriteRenderer* sr, Vec2 controlPoint,
                               std::function<void()> onDone) {
    // A missing half is skipped at once, which keeps the rest of the chain going.
    if (!sr) {
        if (onDone) onDone();
        return;
    }
    Platform::Node& node = sr->GetNode();
    const Platform::Vec3 target3 = node.Position();
    const Vec2 target = target3.XY();
    const Vec2 start = target - Vec2{0, 1};
    // For a target of (2, 3) and a controlPoint of (-1, 0), the start is (2, 2), the midpoint (2,
    // 2.5) and the control point (1, 2.5).
    const Vec2 control = Vec2::Lerp(start, target, 0.5f) + controlPoint;
    node.SetPosition({start.x, start.y, target3.z});
    sr->color.a = 0;
    node.SetActive(true);
    sr->SetEnabled(true);

    _pulser.emplace(Velto::Tween::Timing(0.5f, Velto::Tween::Easing::Linear), 0.0f, 1.0f);
    _pulser->OnLerp += [sr, start, target, control, z = target3.z](float t) {
        const Vec2 p = Velto::Tween::VBezierCurve::Quadratic(start, control, target, t);
        sr->GetNode().SetPosition({p.x, p.y, z});
        sr->color.a = t;
    };
    _afterPulse = std::move(onDone);
    _pulser->Start();
}

void TikoIntroController::LoadNextScene() {
    // Straight to the next scene: the intro has no loading cover of its own.
    if (auto* app = Platform::App::Current()) app->Scenes().LoadScene(nextSceneIdx);
}

void TikoIntroController::Update(float dt) {
    if (_pulser) {
        _pulser->Run(dt);
        if (!_pulser->IsPlaying()) {
            // Cleared before the callback runs, because that may call Show and fill both members
            // again; clearing afterwards would wipe out the new fade.
            _pulser.reset();
            auto then = std::move(_afterPulse);
            _afterPulse = nullptr;
            if (then) then();
        }
    }
    // Checked after the fade, so a wait begun by a fade's end already counts this frame's dt.
    if (_timer && !_timer->UpdateTimer(dt)) {
        _timer.reset();
        auto then = std::move(_afterTimer);
        _afterTimer = nullptr;
        if (then) then();
    }
}

}  // namespace Tiko
