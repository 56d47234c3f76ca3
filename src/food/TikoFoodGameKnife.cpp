/*
 * Shows one of two views of the knife and runs a cut as two moves in a row: Chop flies to the
 * slice, and the end of that move starts the second one, downwards. IsChopping stays true from the
 * call until the second move ends. Chop disables dragging and does not enable it again itself.
 */
#include "food/TikoFoodGameKnife.h"

#include <memory>
#include <utility>

#include "audio/VSfxManager.h"
#include "core/Configured.h"
#include "platform/render/SpriteRenderer.h"

namespace Tiko::Food {

namespace {

constexpr float kCutDepth = 1.0f;
constexpr float kCutDuration = 0.5f;

}  // namespace

// Returns the knife's own type, so calls can be chained with ShowTop and ShowSide.
TikoFoodGameKnife& TikoFoodGameKnife::SetDisabled(bool flag) {
    TikoFoodGameDraggable::SetDisabled(flag);
    return *this;
}

TikoFoodGameKnife& TikoFoodGameKnife::ShowTop() {
    Show(true);
    return *this;
}

TikoFoodGameKnife& TikoFoodGameKnife::ShowSide() {
    Show(false);
    return *this;
}

void TikoFoodGameKnife::Show(bool top) {
    if (VELTO_CONFIGURED(topRenderer)) topRenderer->SetEnabled(top);
    if (VELTO_CONFIGURED(sideRenderer)) sideRenderer->SetEnabled(!top);
}

void TikoFoodGameKnife::Chop(Platform::Vec2 pos, float duration, ChopOptions options) {
    if (IsChopping.Value()) return;
    IsChopping.Next(true);
    SetDisabled(true);
    // Both callbacks outlive this call: the options travel with the moves that raise them.
    auto shared = std::make_shared<ChopOptions>(std::move(options));
    Move(pos, MoveData(duration, [this, pos, shared] {
             if (_sfx) _sfx->PlaySound(sfxChopStart);
             if (shared->OnStart) shared->OnStart();
             MoveData down(kCutDuration, [this, shared] {
                 // IsChopping is still true here, so a Chop called from inside OnDone is ignored.
                 if (shared->OnDone) shared->OnDone();
                 IsChopping.Next(false);
                 if (_sfx) _sfx->PlaySound(sfxChopDone);
             });
             down.ControlPoint = {0, 0};
             // Measured from the pos that was asked for: a cut at (3, 5) ends at (3, 4).
             Move(pos - Platform::Vec2{0, kCutDepth}, std::move(down));
         }));
}

}  // namespace Tiko::Food
