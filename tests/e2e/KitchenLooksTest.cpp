#include <gtest/gtest.h>

#ifdef ICECREAM_HAVE_SDL
#include <cmath>
#include <functional>
#include <string>

#include "e2e/ScreenRig.h"
#include "food/TikoFoodGameButton.h"
#include "food/TikoFoodGamePourableBase.h"
#include "food/TikoFoodGamePourableScheduler.h"
#include "food/TikoFoodGameScrollSnap.h"
#include "food/TikoFoodGameStirableBase.h"
#include "food/TikoFoodGameStirrerBase.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliGameCreamIngredMixable.h"
#include "icecream/ZeliGamePageMixing.h"
#include "platform/App.h"
#include "platform/Camera.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIRect.h"
#include "platform/sdl/SdlImageFile.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

using Platform::Vec2;
using Platform::Sdl::ImagePixels;
using Tiko::IceCream::ZeliGameController;

/// What the real game draws offscreen while a child works in it, read back pixel by pixel.
/// ICECREAM_SHOT_DIR, when set, keeps the pictures for a look.
class KitchenLooks : public ScreenTest::ScreenRig {
  protected:
    void SetUp() override {
        Open(1136, 640, 0);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(app->Scenes().LoadSceneNow("Game"));
        Step(2);
    }
    ZeliGameController& Gc() const { return *app->GetWorld().FindComponent<ZeliGameController>(); }
    Vec2 Screen(Vec2 world) const {
        const auto p = Gc().renderCamera->WorldToScreenPoint({world.x, world.y, 0});
        return {p.x, p.y};
    }
    bool Until(const std::function<bool()>& done, int limit = 900) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step(1);
        }
        return done();
    }
    ImagePixels Shoot(const std::string& name) {
        const auto file = ShotFile(name + ".png");
        EXPECT_TRUE(sdl->SaveScreenshot(file));
        ImagePixels img;
        EXPECT_TRUE(Platform::Sdl::ReadImage(file, img));
        return img;
    }
    /// The picture's pixel under a world point (pictures count rows from the top).
    static ImagePixels::Rgba At(const ImagePixels& img, Vec2 screen) {
        return img.At(static_cast<int>(std::lround(screen.x)),
                      img.height - 1 - static_cast<int>(std::lround(screen.y)));
    }
    static int Difference(ImagePixels::Rgba a, ImagePixels::Rgba b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

TEST_F(KitchenLooks, WhileMixingTheBeatersDipIntoTheCreamAndTheFlavourSwirls) {
    auto& page = *app->GetWorld().FindComponent<Tiko::IceCream::ZeliGamePageMixing>(true);
    // Pouring and stirring are played elsewhere; here they are only got through.
    auto& scheduler = *page.pourableGroup;
    ASSERT_TRUE(Until([&] {
        if (auto* c = scheduler.Current(); c && !c->IsDone.Value()) c->ForceDone();
        return scheduler.IsDone.Value();
    }));
    ASSERT_TRUE(Until([&] { return page.srSpinInstruction->GetNode().ActiveSelf(); }));
    // The spoon stirred round for real: it takes its hint away.
    const Vec2 spoon = page.stirrerReadyPos->Position().XY();
    app->QueuePointerDown(0, Screen(spoon + Vec2{1.5f, 0}));
    Step(1);
    for (int f = 0; f < 220 && !page.stirrer->stirTarget->IsDone.Value(); ++f) {
        const float a = static_cast<float>(f) * 0.2f;
        app->QueuePointerMove(0, Screen(spoon + Vec2{1.5f * std::cos(a), std::sin(a)}));
        Step(1);
    }
    app->QueuePointerUp(0, Screen(spoon));
    ASSERT_TRUE(Until([&] { return page.selectIngredScroll->GetNode().ActiveSelf(); }));
    Gc().SelectCreamIngred("strawberry", Platform::Resources::LoadSprite("ingreds_cream/strawberry"));
    ASSERT_TRUE(Until([&] { return page.btnNext->GetNode().ActiveSelf() && !page.btnNext->IsMoving(); }));
    const auto corners = page.btnNext->GetNode().Rect()->WorldCorners();
    const Vec2 next{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    app->QueuePointerDown(0, next);
    app->QueuePointerUp(0, next);
    auto& cream = *page.mixedCream;
    ASSERT_TRUE(Until([&] { return cream.CanDrag() && !cream.IsMixerFlying(); }));

    // Taken by its head and circled for a second.
    Platform::Node& mixer = cream.srMixer->GetNode();
    const Vec2 head = mixer.Position().XY() + Vec2{0, 2.6f};
    app->QueuePointerDown(0, Screen(head));
    Step(1);
    for (int f = 0; f < 60; ++f) {
        const float a = static_cast<float>(f) * 0.25f;
        app->QueuePointerMove(0, Screen(head + Vec2{1.6f * std::cos(a) - 1.6f, 0.4f * std::sin(a)}));
        Step(1);
    }
    const ImagePixels mixing = Shoot("mixing_beaters_in_cream");
    const Vec2 tips = mixer.Position().XY() + Vec2{0, 0.15f};
    const Vec2 body = mixer.Position().XY() + Vec2{0, 2.6f};
    EXPECT_GT(cream.srSwirl->color.a, 0.5f);
    mixer.SetActive(false);
    Step(1);
    const ImagePixels without = Shoot("mixing_without_mixer");
    mixer.SetActive(true);
    EXPECT_LT(Difference(At(mixing, Screen(tips)), At(without, Screen(tips))), 30)
        << "the cream closes over the tips of the beaters";
    EXPECT_GT(Difference(At(mixing, Screen(body)), At(without, Screen(body))), 60)
        << "the mixer shows above it";
    app->QueuePointerUp(0, Screen(head));
    Step(1);
}

}  // namespace

#endif
