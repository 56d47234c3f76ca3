/*
 * Moves the peel to the dough over a set time, then makes the dough its child so that both move
 * together.
 */
#include "food/TikoFoodGameDoughPeel.h"

#include <utility>

#include "audio/VSfxManager.h"
#include "platform/scene/Node.h"
#include "tween/Timing.h"

namespace Tiko::Food {

void TikoFoodGameDoughPeel::Paddle(std::function<void()> onDone) {
    if (IsPaddling) return;
    IsPaddling = true;
    const Platform::Vec2 from = GetNode().Position().XY();
    // Held as a reference, so a dough destroyed during the slide reads as null in both callbacks.
    Platform::NodeRef target = dough ? dough->Ref() : Platform::NodeRef{};
    Lerp(
        0, 1, Velto::Tween::Timing(durationMove),
        [this, from, target](float t) {
            const Platform::Node* d = target.Get();
            // Without a dough the peel's goal is its own starting point.
            const Platform::Vec2 to = d ? d->Position().XY() : from;
            const Platform::Vec3 cur = GetNode().Position();
            const Platform::Vec2 p = Platform::Vec2::Lerp(from, to, t);
            GetNode().SetPosition({p.x, p.y, cur.z});
        },
        [this, target, onDone = std::move(onDone)] {
            if (_sfx) _sfx->PlaySound(sfxPaddleDone);
            if (Platform::Node* d = target.Get()) d->SetParent(&GetNode(), true);
            // Cleared before the callback, so onDone may already start another slide.
            IsPaddling = false;
            if (onDone) onDone();
            Pulse(1);
        });
}

}  // namespace Tiko::Food
