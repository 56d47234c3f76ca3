#include "food/TikoFoodGameScrollDots.h"

#include "core/Configured.h"
#include "food/TikoFoodGameScrollSnap.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

void TikoFoodGameScrollDots::Update(float) {
    VELTO_REQUIRE(snap);
    const std::size_t pages = snap->Groups().size();
    // The page the strip is on, or snapping to: the dot moves as soon as the finger lets go.
    _lit = pages > 0 ? snap->CurScrollIdx() : -1;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        Platform::SpriteRenderer* dot = dots[i];
        if (!dot) continue;
        // One page needs no dots.
        dot->SetEnabled(pages > 1 && i < pages);
        dot->sprite = static_cast<int>(i) == _lit ? sprOn : sprOff;
    }
}

}  // namespace Tiko::Food
