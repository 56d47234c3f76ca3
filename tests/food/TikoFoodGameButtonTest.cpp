#include "food/TikoFoodGameButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FoodRig.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

using namespace FoodTest;
using Platform::Vec2;
using Tiko::Food::TikoFoodGameButton;

namespace {

constexpr Vec2 kShowPos{0, 0};
constexpr Vec2 kHidePos{0, -400};
// The screen point of the shown button: the canvas puts the anchor in the middle of the screen.
constexpr Vec2 kShownScreen{568, 320};

// A 100 x 100 button in the middle of the HUD; shown or hidden (inactive, at its hidden place) at start.
class GameButtonTest : public FoodScene {
  protected:
    void Build(bool shown) {
        food = [this, shown](Platform::Node&, Platform::Node& hud) {
            Platform::Node& node = hud.CreateChild("Next");
            auto& rect = node.AddComponent<Platform::UIRect>();
            rect.SetAnchoredPosition(shown ? kShowPos : kHidePos);
            node.AddComponent<Platform::Image>();
            auto& b = node.AddComponent<TikoFoodGameButton>();
            b.btn = &node.AddComponent<Platform::Button>();
            b.showPos = kShowPos;
            b.hidePos = kHidePos;
            node.SetActive(shown);
        };
        Boot();
    }
    TikoFoodGameButton& Button() const { return *NodeAt("Hud/Next").GetComponent<TikoFoodGameButton>(); }
    Vec2 Pos() const { return NodeAt("Hud/Next").Rect()->AnchoredPosition(); }
    bool Active() const { return NodeAt("Hud/Next").ActiveSelf(); }
    /// Frames until the slide is over; the count, or -1 when it never ends.
    int StepUntilStill(int limit = 100) {
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (!Button().IsMoving()) return i;
        }
        return -1;
    }

    Log taps;
};

}  // namespace

TEST_F(GameButtonTest, OnTapTwiceLeavesOnlyTheSecondActionWhichPlaysTheTapSound) {
    Build(true);
    Button().OnTap([this] { taps.push_back("first"); });
    Button().OnTap([this] { taps.push_back("second"); });
    ASSERT_FALSE(Sfx().IsSoundPlaying("tap"));
    TapScreen(kShownScreen);
    EXPECT_EQ(taps, (Log{"second"}));
    EXPECT_TRUE(Sfx().IsSoundPlaying("tap"));

    Button().RemoveTapListeners();
    TapScreen(kShownScreen);
    EXPECT_EQ(taps, (Log{"second"}));
}

TEST_F(GameButtonTest, ShowThenOnTapIgnoresTapsUntilTheSlideInHasEnded) {
    Build(false);
    Button().OnTap([this] { taps.push_back("old"); });
    Button().ShowThenOnTap([this] { taps.push_back("tap"); });
    EXPECT_TRUE(Active()) << "shown at once, to slide in";
    EXPECT_TRUE(Button().IsMoving());
    for (int i = 0; i < 6; ++i) {
        Step();
        // Wherever it is on its way, a tap on it does nothing.
        const Vec2 p = Pos();
        TapScreen({kShownScreen.x + p.x, kShownScreen.y + p.y});
    }
    EXPECT_TRUE(Button().IsMoving());
    EXPECT_TRUE(taps.empty());
    ASSERT_GT(StepUntilStill(), 0);
    EXPECT_EQ(Pos(), kShowPos);
    TapScreen(kShownScreen);
    EXPECT_EQ(taps, (Log{"tap"}));
}

TEST_F(GameButtonTest, HidingSlidesToTheHiddenPlaceAndThenDeactivates) {
    Build(true);
    int done = 0;
    Button().Show(false, [&] { ++done; });
    Step(5);
    EXPECT_TRUE(Active()) << "still sliding";
    EXPECT_LT(Pos().y, 0);
    EXPECT_GT(Pos().y, kHidePos.y);
    // 0.3 s of slide: the timer passes its end on the tenth frame of 1/32 s.
    EXPECT_EQ(StepUntilStill(), 5);
    EXPECT_EQ(Pos(), kHidePos);
    EXPECT_FALSE(Active());
    EXPECT_EQ(done, 1);
    Step(10);
    EXPECT_EQ(done, 1);
}

TEST_F(GameButtonTest, ADelayedShowWaitsItsSecondsThenSlidesIn) {
    Build(false);
    int done = 0;
    Button().Show(
        true, [&] { ++done; }, 2);
    Step(64);  // exactly 2 s: the wait is still on
    EXPECT_FALSE(Active());
    EXPECT_TRUE(Button().IsWaiting());
    Step();
    EXPECT_TRUE(Active());
    EXPECT_TRUE(Button().IsMoving());
    ASSERT_GT(StepUntilStill(), 0);
    EXPECT_EQ(Pos(), kShowPos);
    EXPECT_EQ(done, 1);
}

TEST_F(GameButtonTest, AShakeSwingsBothWaysAndComesToRest) {
    Build(true);
    int done = 0;
    float low = 0;
    float high = 0;
    Button().Shake(2, 0.25f, 10, [&] { ++done; });
    for (int i = 0; i < 64 && Button().IsShaking(); ++i) {
        Step();
        const float r = NodeAt("Hud/Next").LocalRotation();
        low = std::min(low, r);
        high = std::max(high, r);
    }
    EXPECT_FALSE(Button().IsShaking());
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(low, -10, 0.5f);
    EXPECT_NEAR(high, 10, 0.5f);
    EXPECT_EQ(NodeAt("Hud/Next").LocalRotation(), 0);
}

TEST_F(GameButtonTest, AnEndlessWobbleKeepsComingBackAfterEachPause) {
    Build(true);
    Button().ShakeInfinitely(0.25f, 10, 1);
    // Each round is a second of rest and a swing of about half a second.
    int swings = 0;
    bool was = false;
    for (int i = 0; i < 32 * 8; ++i) {
        Step();
        const bool now = Button().IsShaking();
        if (now && !was) ++swings;
        was = now;
    }
    EXPECT_GE(swings, 4);

    // A delayed show takes over the pending pause: the wobble stops coming back.
    while (Button().IsShaking()) Step();
    Button().Show(false, {}, 0.5f);
    Step(32 * 3);
    EXPECT_FALSE(Button().IsShaking());
    EXPECT_FALSE(Active());
}
