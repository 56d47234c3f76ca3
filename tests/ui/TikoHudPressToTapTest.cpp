/*
 * Drives a hold-to-confirm button with simulated touches and fixed time steps, and checks its tap
 * and reset events, fill, scale and press sound. The fixture builds and initialises the button and
 * counts its events. A test then presses with Down, lets time pass with Frames, and ends the press
 * with Up, by sliding off with Move, or by calling Reset on the button. The parameterised test
 * varies only the length of the hold.
 */
#include "ui/TikoHudPressToTap.h"

#include <gtest/gtest.h>

#include <string>

#include "WidgetRig.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "ui/TikoHudPressToTapUI.h"

namespace {

using Platform::Color;
using Platform::Node;
using Platform::Vec2;
using Platform::Vec3;
using Tiko::TikoHudPressToTapUI;
using WidgetRig::kDt;
using WidgetRig::Near;

// A 200 x 200 hold button below the screen centre with a fill over it. A hold lasts one second: 16
// frames reach its end, the 17th completes it. The press sound lasts four seconds.
class PressToTapTest : public WidgetRig::WidgetScene {
  protected:
    PressToTapTest() {
        Node& node = Box(*canvas, "hold", {0, -100}, {200, 200});
        Platform::Image& fill = *Box(node, "fill", {0, 0}, {200, 200}).GetComponent<Platform::Image>();
        fill.type = Platform::ImageType::Filled;
        // Starts non-zero, so that a fill of 0 right after construction shows that InitPress
        // emptied it.
        fill.fillAmount = 0.7f;
        hold = &node.AddComponent<TikoHudPressToTapUI>();
        hold->durationPress = 1;
        hold->scaleStart = 0.9f;
        hold->scaleEnd = 1;
        hold->sfxPress = "press";
        hold->target = &fill;
        hold->colStart = {1, 1, 1, 1};
        hold->colEnd = {0, 1, 0, 1};
        hold->OnTap += [this] { ++taps; };
        hold->OnReset += [this] { ++resets; };
        hold->InitPress(*starter);
        centre = ScreenOf(node);
    }

    // Advances the app and then the button by the same step of a sixteenth of a second, so four
    // frames of the one second hold make a progress of 0.25.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app->Step(kDt);
            hold->UpdatePress(kDt);
        }
    }
    float Fill() const { return hold->target->fillAmount; }
    Vec3 Scale() const { return hold->GetNode().LocalScale(); }

    TikoHudPressToTapUI* hold = nullptr;
    Vec2 centre;
    int taps = 0;
    int resets = 0;
};

struct HoldCase {
    const char* name;
    int frames;  // held before the release
    int taps;    // when the finger lets go
};

void PrintTo(const HoldCase& c, std::ostream* os) {
    *os << c.name;
}

class PressToTapHoldTest : public PressToTapTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(PressToTapHoldTest, ActsOnlyOnAFullHoldAndEveryReleaseResetsOnce) {
    const HoldCase& c = GetParam();
    Down(centre);
    EXPECT_EQ(Scale(), (Vec3{0.9f, 0.9f, 1}));
    EXPECT_EQ(Sounding("press"), 1);
    Frames(c.frames);
    EXPECT_EQ(taps, c.taps);
    EXPECT_EQ(resets, 0) << "a completed hold stays pressed until the release";
    EXPECT_EQ(Sounding("press"), 1);

    Up(centre);
    EXPECT_EQ(taps, c.taps);
    EXPECT_EQ(resets, 1) << "the up and the exit of one release end the press once";
    EXPECT_EQ(Fill(), 0);
    EXPECT_EQ(Scale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(Sounding("press"), 0);

    // Twenty more frames exceed the 17 a full hold needs, so a timer that survived the release
    // would add a tap here.
    Frames(20);
    EXPECT_EQ(taps, c.taps) << "nothing is timing any more";
}

// 16 and 17 frames sit on either side of completion: 16 sixteenths reach the full second without a
// tap, and the next frame gives it. 40 frames show that a longer hold does not tap again.
INSTANTIATE_TEST_SUITE_P(Holds, PressToTapHoldTest,
                         ::testing::Values(HoldCase{"LetGoAfterFourTenths", 6, 0},
                                           HoldCase{"LetGoAtTheVeryEnd", 16, 0},
                                           HoldCase{"HeldToTheEnd", 17, 1},
                                           HoldCase{"HeldLongAfter", 40, 1}));

TEST_F(PressToTapTest, TheFillStartsEmptyAndGrowsAndChangesColourWithTheHold) {
    EXPECT_EQ(Fill(), 0);
    float lastProgress = -1;
    hold->Progress += [&](float p) { lastProgress = p; };
    Down(centre);
    Frames(4);
    EXPECT_TRUE(Near(lastProgress, 0.25f));
    EXPECT_TRUE(Near(Fill(), 0.25f));
    Frames(4);
    EXPECT_TRUE(Near(Fill(), 0.5f));
    const Color c = hold->target->color;
    // Halfway from white to green: red and blue have dropped from 1 to 0.5, while green and alpha
    // are 1 at both ends.
    EXPECT_TRUE(Near(c.r, 0.5f) && Near(c.g, 1) && Near(c.b, 0.5f) && Near(c.a, 1));
    // 4 + 4 + 9 makes 17 frames, the one that completes the hold.
    Frames(9);
    EXPECT_EQ(Fill(), 1);
    EXPECT_EQ(hold->target->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(taps, 1);
}

TEST_F(PressToTapTest, SlidingOffTheButtonCancelsTheHoldAndItsSounds) {
    Down(centre);
    Sfx().PlaySound("press");  // another press sound elsewhere: it is cut off as well
    Frames(8);
    Move(centre + Vec2{300, 0});
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Fill(), 0);
    EXPECT_EQ(Scale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(Sounding("press"), 0);

    // With the 8 frames before the slide this makes 28, well past a full hold, so a timer still
    // running would tap.
    Frames(20);
    Up(centre + Vec2{300, 0});
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(resets, 1) << "the press already ended when the finger slid off";
}

TEST_F(PressToTapTest, AResetByItsOwnerEndsThePressSoTheReleaseChangesNothing) {
    Down(centre);
    Frames(4);
    // This call accounts for the single reset expected below; the later release finds no press
    // left to end.
    hold->Reset();
    EXPECT_FALSE(hold->IsTiming());
    Frames(20);
    Up(centre);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(resets, 1);
}

}  // namespace
