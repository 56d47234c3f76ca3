/*
 * Runs a bar's fill with a tween that exists only while the bar is filling, so its presence
 * doubles as the busy flag.
 */
#include "icecream/ZeliGamePopYummyMeter.h"

#include <algorithm>
#include <utility>

#include "core/Configured.h"
#include "platform/ui/Graphic.h"

namespace Tiko::IceCream {

void ZeliGamePopYummyMeter::InitGameElement(Tiko::Food::TikoFoodGameController&) {
    if (VELTO_CONFIGURED(imgBar)) imgBar->fillAmount = 0;
}

void ZeliGamePopYummyMeter::Fill(float amount, std::function<void()> onDone) {
    if (VELTO_CONFIGURED(imgBar)) imgBar->fillAmount = 0;
    _twFill.emplace(0.0f, 1.0f, durationFill);
    _twFill->OnLerp += [this, amount](float t) {
        // With amount 0.8, a tween value of 0.5 draws the bar at 0.4.
        if (VELTO_CONFIGURED(imgBar)) imgBar->fillAmount = std::clamp(t, 0.0f, 1.0f) * amount;
    };
    _twFill->OnDone += [this, onDone = std::move(onDone)]() mutable {
        // Moved out before the reset, which destroys the tween holding it; onDone may then start
        // another Fill.
        auto done = std::move(onDone);
        _twFill.reset();
        if (done) done();
    };
}

void ZeliGamePopYummyMeter::UpdateGameElement(float dt) {
    if (_twFill) _twFill->Run(dt);
}

}  // namespace Tiko::IceCream
