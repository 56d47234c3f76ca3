/*
 * Plays the freezing step of the real Game scene and checks what the machine, the verdict panel
 * and the tutor finger show. Each test begins with ToFreezing, which chooses flavours through the
 * controller, turns the page and waits until the machine rests; the switch is then tapped and the
 * panel's parts are read as they appear. The parameterised test takes the same path twice: for a
 * known recipe confirmed with OK, and for a mix after which the page turns by itself.
 */
#include "scenes/FreezingPage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "food/TikoFoodGameIceMachine.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliGameCreamIngredMixable.h"
#include "icecream/ZeliGamePageFreezing.h"
#include "icecream/ZeliGamePopInfo.h"
#include "icecream/ZeliGamePopIngredCombo.h"
#include "icecream/ZeliGamePopNewRecipe.h"
#include "icecream/ZeliGamePopStatus.h"
#include "icecream/ZeliGamePopYummyMeter.h"
#include "platform/App.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneRig.h"
#include "ui/TikoHudTutorFinger.h"

namespace {

using Platform::Node;
using Platform::Vec2;
using Tiko::IceCream::ZeliGameController;
using Tiko::IceCream::ZeliGamePageFreezing;

using SceneTest::ReadFile;

/// The real "Game" scene with the baked assets. The flavours are chosen through the controller and the
/// page is turned, so the test starts on the freezing page; the switch and OK are tapped with a finger.
class FreezingPage : public SceneTest::IceCreamRig {
  protected:
    /// Starts a game with a progress file, chooses flavours and turns to the freezing page.
    void ToFreezing(const std::vector<std::string>& flavours, const std::string& progress = "") {
        // The progress file has to be in place before StartGame, so that the game starts with it;
        // an empty progress writes no file at all.
        if (!progress.empty()) std::ofstream(data.Path() / "tikoRecipes.json") << progress;
        StartGame("make", 1);
        // A failed ASSERT inside StartGame leaves only that function, so the failure is checked
        // here before the controller is used.
        if (HasFatalFailure()) return;
        // The number of slots is set before choosing: with a single slot, choosing mango and then
        // mint would leave only mint.
        Gc().CurSelectedCreamIngred.Next(static_cast<int>(flavours.size()));
        for (const auto& id : flavours)
            Gc().SelectCreamIngred(id, Platform::Resources::LoadSprite("ingreds_cream/" + id));
        Gc().NextPage();
        Frames(1);
        ASSERT_EQ(Gc().CurPage(), 1);
        ASSERT_TRUE(
            Until([&] { return !Machine().IsMoving() && !Machine().IsLerping() && !Machine().IsPulsing(); }));
    }
    // At 32 frames a second the default limit of 600 frames allows a wait of 18.75 seconds.
    bool Until(const std::function<bool()>& done, int limit = 600) { return SceneRig::Until(done, limit); }

    ZeliGamePageFreezing& Page() const { return *app->GetWorld().FindComponent<ZeliGamePageFreezing>(true); }
    Tiko::Food::TikoFoodGameIceMachine& Machine() const { return *Page().iceMachine; }
    Tiko::IceCream::ZeliGamePopInfo& Pop() const { return *Page().popInfo; }

    // The switch's position is read at the moment of the tap, so the machine must be at rest,
    // which ToFreezing waits for.
    void TapSwitch() {
        const auto p = Gc().renderCamera->WorldToScreenPoint(Machine().srSwitch->GetNode().Position());
        TapAt({p.x, p.y});
    }
    void TapOk() {
        // Corners 0 and 2 lie diagonally opposite, so the middle between them is the button's
        // centre wherever its pivot is: screen points (100, 40) and (300, 120) give a tap at (200,
        // 80).
        const auto c = Pop().btnOk->GetNode().Rect()->WorldCorners();
        const auto cam = Gc().renderCamera;
        const auto a = cam->WorldToScreenPoint(c[0]);
        const auto b = cam->WorldToScreenPoint(c[2]);
        TapAt({(a.x + b.x) / 2, (a.y + b.y) / 2});
    }
    /// Frames until the panel is showing, with what the progress file held at that moment.
    std::string FreezeAndWaitForPanel() {
        TapSwitch();
        EXPECT_TRUE(Machine().IsOn.Value());
        std::string saved;
        // The file is read inside the condition, in the very check that ends the wait, so no frame
        // passes between the panel appearing and the reading. EXPECT is used since ASSERT needs a
        // function returning void.
        EXPECT_TRUE(Until([&] {
            if (Pop().GetNode().ActiveSelf() && saved.empty())
                saved = ReadFile(data.Path() / "tikoRecipes.json");
            return Pop().GetNode().ActiveSelf();
        }));
        return saved;
    }
};

TEST_F(FreezingPage, TheCreamGoesIntoTheMachineAndAnIdleSwitchGetsTheFinger) {
    ToFreezing({"mango"});
    EXPECT_EQ(Page().mixedCream->GetNode().Parent(), Machine().parentContent);
    EXPECT_NEAR(Machine().body->Position().x, 0, 0.001f);
    ASSERT_TRUE(Until([&] { return Gc().tutorFinger->IsShown(); }));
    TapSwitch();
    EXPECT_FALSE(Gc().tutorFinger->IsShown());
    // The button shows pressed.
    EXPECT_EQ(Machine().srSwitch->sprite, Machine().sprSwitchOn);
}

TEST_F(FreezingPage, SwitchingOnWithinOneAndAHalfSecondsPreventsTheHint) {
    ToFreezing({"mango"});
    Frames(32);  // one second
    ASSERT_FALSE(Gc().tutorFinger->IsShown()) << "too early for the hint";
    TapSwitch();
    ASSERT_TRUE(Machine().IsOn.Value());
    // Three seconds more while the drum turns (the verdict's own hint is another step): no hand.
    for (int i = 0; i < 96 && !Pop().GetNode().ActiveSelf(); ++i) {
        Frames(1);
        ASSERT_FALSE(Gc().tutorFinger->IsShown()) << "frame " << i;
    }
}

TEST_F(FreezingPage, OneFlavourSitsOnItsPlateInTheMiddleOfThePanel) {
    ToFreezing({"mango"});
    FreezeAndWaitForPanel();
    auto& combo = *Pop().combo;
    ASSERT_TRUE(Until([&] { return combo.GetNode().ActiveSelf(); }));
    ASSERT_EQ(combo.imgFrames.size(), 2u);
    Platform::Image& plate = *combo.imgFrames[0];
    // The plate holds the picture, so the picture draws over the plate's white middle.
    EXPECT_EQ(combo.imgThumbnails[0]->GetNode().Parent(), &plate.GetNode());
    EXPECT_EQ(plate.GetNode().Rect()->AnchoredPosition(), (Vec2{0, 0}));
    EXPECT_EQ(combo.imgThumbnails[0]->sprite, Gc().SelectedCreamIngreds[0].Sprite);
    EXPECT_FALSE(combo.imgFrames[1]->GetNode().ActiveSelf());
    EXPECT_FALSE(combo.imgPlus->GetNode().ActiveSelf());
}

TEST_F(FreezingPage, ANewRecipeIsSavedBeforeThePanelAndOkLeadsToDecorating) {
    ToFreezing({"mango"});
    const std::string saved = FreezeAndWaitForPanel();
    EXPECT_NE(saved.find("\"mango\""), std::string::npos) << saved;
    ASSERT_TRUE(Gc().NewUnlockedRecipeStatus.Value().has_value());
    EXPECT_TRUE(Gc().NewUnlockedRecipeStatus.Value()->IsNew);

    ASSERT_TRUE(Until([&] { return Pop().newRecipe->GetNode().ActiveSelf(); }));
    auto& banner = *Pop().newRecipe->cgBannerNewRecipe;
    EXPECT_TRUE(banner.GetNode().ActiveSelf());
    ASSERT_TRUE(Until([&] { return banner.alpha < 0.05f; }));  // gone into the counter
    // TapOk takes the button's corners as they are at that moment, so the panel's animation has to
    // end first or the tap could miss.
    ASSERT_TRUE(Until([&] { return Pop().btnOk->GetNode().ActiveSelf() && !Pop().IsAnimating(); }));
    EXPECT_FLOAT_EQ(banner.alpha, 1);
    EXPECT_EQ(Gc().CurPage(), 1);
    TapOk();
    ASSERT_TRUE(Until([&] { return Gc().CurPage() == 2; }));
    EXPECT_FALSE(Pop().GetNode().ActiveSelf());
}

struct Verdict {
    std::vector<std::string> flavours;
    // When true, the game starts with a progress file that lists mango as unlocked and no longer
    // new.
    bool known;
    float meter;
    bool fantastic;
    // Whether the page waits for a tap on OK; when false it turns by itself.
    bool hasOk;
};

// GoogleTest finds this through the type's namespace and uses it in failure messages, for example
// "known mango"; without it the raw bytes of the struct would be printed.
void PrintTo(const Verdict& c, std::ostream* os) {
    *os << (c.known ? "known" : "new");
    for (const auto& f : c.flavours) *os << " " << f;
}

class FreezingVerdict : public FreezingPage, public ::testing::WithParamInterface<Verdict> {};

TEST_P(FreezingVerdict, FillsTheMeterShowsTheBadgeAndMovesOn) {
    const Verdict& v = GetParam();
    ToFreezing(v.flavours,
               v.known ? R"({"ingreds":[],"recipes":[{"id":"mango","isUnlocked":true,"isNew":false}]})" : "");
    FreezeAndWaitForPanel();
    auto& status = *Pop().status;
    ASSERT_TRUE(Until([&] { return status.GetNode().ActiveSelf(); }));
    EXPECT_FLOAT_EQ(Pop().yummyMeter->imgBar->fillAmount, v.meter);
    EXPECT_EQ(status.imgStatus->sprite, v.fantastic ? status.sprFantastic : status.sprGood);
    if (v.hasOk) {
        ASSERT_TRUE(Until([&] { return Pop().btnOk->GetNode().ActiveSelf() && !Pop().IsAnimating(); }));
        EXPECT_FALSE(Pop().newRecipe->cgBannerNewRecipe->GetNode().ActiveSelf());
        TapOk();
    }
    ASSERT_TRUE(Until([&] { return Gc().CurPage() == 2; }));
    // Only the case without OK is tested here; with hasOk true the expression is false whatever
    // the button does.
    EXPECT_FALSE(Pop().btnOk->GetNode().ActiveSelf() && !v.hasOk);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, FreezingVerdict,
                         ::testing::Values(Verdict{{"mango"}, true, 1, true, true},
                                           Verdict{{"mango", "mint"}, false, 0.75f, false, false}),
                         [](const auto& i) {
                             // The names must be unique and hold only letters, digits or
                             // underscores; the two cases become Known_mango and
                             // Unknown_mango_mint.
                             std::string n = i.param.known ? "Known" : "Unknown";
                             for (const auto& f : i.param.flavours) n += "_" + f;
                             return n;
                         });

}  // namespace
