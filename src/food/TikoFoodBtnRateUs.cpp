/*
 * Ties a page button to the review address: a tap opens it behind the parental gate, and both
 * initialisation and showing check that it exists.
 */
#include "food/TikoFoodBtnRateUs.h"

#include "platform/scene/Node.h"
#include "shell/TikoConstants.h"
#include "shell/TikoLinks.h"
#include "ui/TikoParentalGate.h"

namespace Tiko::Food {

void TikoFoodBtnRateUs::InitGameElement(TikoFoodGameController& gc) {
    TikoFoodGameButton::InitGameElement(gc);
    OnTap([] { TikoParentalGate::Open(TikoConstants::RateUsUrl().Get()); });
    if (!HasAddress()) GetNode().SetActive(false);
}

TikoFoodGameButton& TikoFoodBtnRateUs::Show(bool flag, std::function<void()> onDone, float delay) {
    // The callback still runs, at once and without the delay, so a caller waiting for the button
    // can carry on.
    if (flag && !HasAddress()) {
        GetNode().SetActive(false);
        if (onDone) onDone();
        return *this;
    }
    return TikoFoodGameButton::Show(flag, std::move(onDone), delay);
}

bool TikoFoodBtnRateUs::HasAddress() {
    return TikoLinks::IsOpenable(TikoConstants::RateUsUrl().Get());
}

}  // namespace Tiko::Food
