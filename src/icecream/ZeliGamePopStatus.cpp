/*
 * Shows the good or fantastic badge by sliding it to the middle, holding it there and sliding it
 * out. Show nests these as callbacks: Move, the _delay timer, then Move again, with
 * UpdateGameElement driving both slots. Init must run first, because the exit point comes from the
 * x it records.
 */
#include "icecream/ZeliGamePopStatus.h"

#include <utility>

#include "core/UiRectExt.h"
#include "core/VEngine.h"
#include "food/TikoFoodGameController.h"
#include "locale/VLocaleSystem.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "tween/VTweenFactory.h"

namespace Tiko::IceCream {

namespace {
constexpr float kBadgeMaxSize = 500;
constexpr Platform::Vec2 kArc{0, -100};
}  // namespace

void ZeliGamePopStatus::InitGameElement(Tiko::Food::TikoFoodGameController& gc) {
    // The exit is this x mirrored: a badge placed at -600 slides to 0 and leaves towards 600.
    _startX = GetNode().LocalPosition().x;
    if (Velto::VEngine* engine = gc.Engine()) _locale = engine->GetSystem<Velto::VLocaleSystem>(false);
}

void ZeliGamePopStatus::Show(float duration, bool isFantastic, std::function<void()> onDone) {
    if (imgStatus) {
        imgStatus->sprite = isFantastic ? sprFantastic : sprGood;
        if (imgStatus->sprite) Velto::ImageExtensions::SetMaxSize(*imgStatus, kBadgeMaxSize);
    }
    if (txtStatus)
        txtStatus->text =
            _locale ? _locale->GetText(isFantastic ? localeFantastic : localeGood).value_or("") : "";
    GetNode().SetActive(true);
    Move(duration, 0, [this, duration, onDone = std::move(onDone)]() mutable {
        // The stay is counted from the end of the slide in, so the whole show takes twice duration
        // plus durationStay.
        _delay.emplace(durationStay);
        _delay->OnDone += [this, duration, onDone = std::move(onDone)]() mutable {
            auto done = std::move(onDone);
            _delay.reset();
            Move(duration, -_startX, [this, done = std::move(done)] {
                // onDone runs while the badge is still active; the node is switched off right
                // after it.
                if (done) done();
                GetNode().SetActive(false);
            });
        };
    });
}

void ZeliGamePopStatus::Move(float duration, float x, std::function<void()> onDone) {
    // Each slide starts from where the badge stands now and ends at the same height, so just the
    // control point bends the path.
    const Platform::Vec3 p = GetNode().LocalPosition();
    const Platform::Vec2 from{p.x, p.y};
    const Platform::Vec2 to{x, p.y};
    _twShow.emplace(Velto::Tween::VTweenFactory::BezierMove({
        .From = from,
        .To = to,
        .Duration = duration,
        .ControlPoint = kArc,
        .CurPos =
            [this](Platform::Vec2 v) {
                GetNode().SetLocalPosition({v.x, v.y, 0});
            },
        .OnDone =
            [this, onDone = std::move(onDone)]() mutable {
                // Moved to the stack because the reset destroys the tween holding this lambda.
                // Resetting before done runs leaves the slot free for the next slide.
                auto done = std::move(onDone);
                _twShow.reset();
                if (done) done();
            },
    }));
}

void ZeliGamePopStatus::UpdateGameElement(float dt) {
    if (_twShow) _twShow->Run(dt);
    if (_delay) _delay->UpdateTimer(dt);
}

}  // namespace Tiko::IceCream
