/*
 * Plays a timed sequence that AllGone starts and UpdateGameElement carries on. Everything after
 * the start is worked out from _time, the seconds since that call, and _count, which is zero until
 * then and holds the updates back.
 */
#include "icecream/ZeliGameCelebration.h"

#include <algorithm>
#include <cmath>

#include "audio/VCoreExtAudio.h"
#include "audio/VSfxManager.h"
#include "core/Configured.h"
#include "core/VEngine.h"
#include "food/TikoFoodGameController.h"
#include "input/VParticlePool.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"

namespace Tiko::IceCream {

namespace {

constexpr float kPi = 3.14159265f;

void SetScale(Platform::Node& node, float s) {
    node.SetLocalScale({s, s, 1});
}

}  // namespace

void ZeliGameCelebration::PreInitGameElement(Tiko::Food::TikoFoodGameController&) {}

void ZeliGameCelebration::InitGameElement(Tiko::Food::TikoFoodGameController& gc) {
    if (Velto::VEngine* engine = gc.Engine()) _sfx = Velto::VCoreExt::GetSfxManager(*engine);
    _pool = gc.ParticlePool();
    if (VELTO_CONFIGURED(banner)) banner->SetActive(false);
}

void ZeliGameCelebration::AllGone(Platform::Vec2 at, const std::string& text) {
    // Later calls still raise _count but do not restart the sequence.
    if (++_count > 1) return;
    if (txtBanner) txtBanner->text = text;
    _time = 0;
    if (_pool)
        for (const std::string& id : particles) _pool->Activate(id, {at.x, at.y, 0});
    PlaySfx(sfxFanfare);
    if (banner) {
        SetScale(*banner, 0);
        banner->SetActive(true);
    }
}

void ZeliGameCelebration::UpdateGameElement(float dt) {
    if (_count == 0) return;
    _time += dt;
    if (!_cheered && _time >= cheerDelay) {
        _cheered = true;
        PlaySfx(sfxCheer);
    }
    // The extra dt lets in the first frame past the end, where pop is 1, so the banner finishes at
    // exactly full size.
    if (banner && _time <= kPopDuration + dt) {
        // Overshoots a little as it pops, like a balloon.
        const float pop = std::min(_time / kPopDuration, 1.0f);
        const float back = pop - 1;
        // Gives 0 at the start, about 1.09 halfway and 1 at the end.
        const float s = 1 + 2.70158f * back * back * back + 1.70158f * back * back;
        SetScale(*banner, std::max(s, 0.0f));
    }
    if (_time < kPulseDelay) return;
    const float phase = std::fmod(_time - kPulseDelay, kPulsePeriod) / kPulsePeriod;
    // The squared sine rises from 0 to 1 and falls back within a period, so the scale goes from 1
    // to 1.14 and returns without a jump.
    const float s = 1 + kPulseScale * std::sin(phase * kPi) * std::sin(phase * kPi);
    for (Platform::Node* node : pulsing)
        if (node) SetScale(*node, s);
}

void ZeliGameCelebration::PlaySfx(const std::string& name) const {
    if (_sfx && !name.empty()) _sfx->PlaySound(name);
}

}  // namespace Tiko::IceCream
