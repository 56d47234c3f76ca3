/*
 * Runs the menu's rate-us button, which rocks now and then to draw the eye and opens the review
 * page through the parental gate. InitTappable wires the taps and starts the first shake; Update
 * then drives each shake and starts the next. An empty _pingPong means the button rests.
 */
#include "shell/TikoHudRateUs.h"

#include "core/MathExtensions.h"
#include "platform/scene/Node.h"
#include "shell/TikoConstants.h"
#include "shell/TikoLinks.h"
#include "ui/TikoParentalGate.h"

namespace Tiko {

void TikoHudRateUs::InitTappable(const Platform::Camera* camera) {
    VTappableUI::InitTappable(camera);
    AddScaleListener(0.95f, 1.0f);
    // Dropping earlier subscriptions keeps a repeated call from opening the page twice for one
    // tap.
    _subscriptions.clear();
    _subscriptions.push_back(OnStartTap += [this](const Platform::PointerEvent&) {
        _pingPong.reset();
        GetNode().SetLocalRotation(0);
    });
    _subscriptions.push_back(OnEndInside += [this](const Platform::PointerEvent&) {
        const std::string address = TikoConstants::RateUsUrl().Get();
        OnOpen(address);
        TikoParentalGate::Open(address);
    });
    _subscriptions.push_back(OnEndTap += [this](const Platform::PointerEvent&) { Shake(); });
    // A button that would open nothing is not offered.
    if (!TikoLinks::IsOpenable(TikoConstants::RateUsUrl().Get())) GetNode().SetActive(false);
    Shake();
}

// Replaces any running shake. Each waits a random time between 1 and 3, so the rocking does not
// look mechanical.
void TikoHudRateUs::Shake() {
    _pingPong.emplace(
        Velto::Tween::VSmoothPingPong::InitOptions{.Delay = Velto::FloatExt::Random(1, 3), .Value = 0},
        Velto::Tween::PingPongOptions{
            .From = -shakeRotation, .To = shakeRotation, .Duration = 0.4f, .Count = 2});
    _pingPong->Current += [this](float degrees) { GetNode().SetLocalRotation(degrees); };
}

void TikoHudRateUs::Update(float dt) {
    // Empty from the start of a tap until OnEndTap calls Shake, so the button keeps still under
    // the finger.
    if (!_pingPong) return;
    _pingPong->Update(dt);
    // Started again from here, not from its own end, which it is still raising then.
    if (_pingPong->IsFinished()) Shake();
}

}  // namespace Tiko
