/*
 * Animates a discovery being added to the recipe count. Show runs the banner's flight in _tw and
 * then the counter's pulse in _pulser; Hide waits in _delay and then fades the book in _tw. As
 * flight and fade share _tw, Hide belongs after Show's onDone. All three slots advance in
 * UpdateGameElement.
 */
#include "icecream/ZeliGamePopRecipeBook.h"

#include <string>
#include <utility>

#include "core/Configured.h"
#include "core/VEngine.h"
#include "food/TikoFoodGameController.h"
#include "food/recipes/TikoFoodRecipeSystem.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Tiko::IceCream {

void ZeliGamePopRecipeBook::InitGameElement(Tiko::Food::TikoFoodGameController& gc) {
    if (Velto::VEngine* engine = gc.Engine())
        _recipeSys = engine->GetSystem<Tiko::Food::TikoFoodRecipeSystem>(false);
}

// With 5 of 20 recipes unlocked, this one included, the counter reads 4/20 during the flight and
// changes when the pulse has ended.
void ZeliGamePopRecipeBook::Show(std::function<void()> onDone) {
    GetNode().SetActive(true);
    // An earlier Hide leaves the book at alpha 0.
    if (VELTO_CONFIGURED(cgBook)) cgBook->alpha = 1;
    // The discovery is already recorded: the book first shows the count from before it.
    if (txtCount && _recipeSys)
        txtCount->text = std::to_string(_recipeSys->CountUnlockedRecipes() - 1) + "/" +
                         std::to_string(_recipeSys->combos.size());

    Platform::Node* banner = cgBannerNewRecipe ? &cgBannerNewRecipe->GetNode() : nullptr;
    const Platform::Vec3 start = banner ? banner->Position() : Platform::Vec3{};
    _tw.emplace(0.0f, 1.0f, durationMove);
    _tw->OnLerp += [this, banner, start](float t) {
        // Without a banner the tween still runs its full time, so the pulse and onDone follow as
        // usual.
        if (!banner) return;
        cgBannerNewRecipe->alpha = 1 - t;
        // Read at every step, so the flight still ends on the counter if that moves meanwhile.
        // Without a counter the banner fades and shrinks on the spot.
        const Platform::Vec3 end = txtCount ? txtCount->GetNode().Position() : start;
        banner->SetPosition({start.x + t * (end.x - start.x), start.y + t * (end.y - start.y), start.z});
        const float s = 1 - 0.5f * t;
        banner->SetLocalScale({s, s, 1});
    };
    _tw->OnDone += [this, onDone = std::move(onDone)]() mutable {
        auto done = std::move(onDone);
        _tw.reset();
        Pulse([this, done = std::move(done)] {
            if (txtCount && _recipeSys) txtCount->text = _recipeSys->ProgressUnlockedRecipes();
            if (done) done();
        });
    };
}

void ZeliGamePopRecipeBook::Pulse(std::function<void()> onDone) {
    // Kept in a member because the pulse's end is found by polling IsFinished in
    // UpdateGameElement, not through a callback.
    _pulseDone = std::move(onDone);
    _pulser.emplace(Velto::Tween::VTweenFactory::Pulse());
    _pulser->OnLerp += [this](Platform::Vec2 s) {
        if (VELTO_CONFIGURED(txtCount)) txtCount->GetNode().SetLocalScale({s.x, s.y, 1});
    };
}

void ZeliGamePopRecipeBook::Hide(float delay, std::function<void()> onDone) {
    _delay.emplace(delay);
    _delay->OnDone += [this, onDone = std::move(onDone)]() mutable {
        auto done = std::move(onDone);
        _delay.reset();
        _tw.emplace(1.0f, 0.0f, durationHide);
        _tw->OnLerp += [this](float a) {
            if (VELTO_CONFIGURED(cgBook)) cgBook->alpha = a;
        };
        _tw->OnDone += [this, done = std::move(done)]() mutable {
            auto d = std::move(done);
            _tw.reset();
            if (d) d();
        };
    };
}

void ZeliGamePopRecipeBook::UpdateGameElement(float dt) {
    if (_tw) _tw->Run(dt);
    if (_delay) _delay->UpdateTimer(dt);
    if (_pulser) {
        _pulser->Update(dt);
        if (_pulser->IsFinished()) {
            // Ends at exactly full size, whatever scale the last step left.
            if (VELTO_CONFIGURED(txtCount)) txtCount->GetNode().SetLocalScale({1, 1, 1});
            _pulser.reset();
            // Both the pulser and the stored callback are cleared before done runs, so done may
            // start another pulse without losing it.
            auto done = std::move(_pulseDone);
            _pulseDone = nullptr;
            if (done) done();
        }
    }
}

}  // namespace Tiko::IceCream
