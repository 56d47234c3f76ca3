#include "ui/TikoBtnBase.h"

#include <gtest/gtest.h>

#include "WidgetRig.h"
#include "platform/scene/Node.h"

namespace {

using Platform::Vec2;
using Platform::Vec3;
using Tiko::TikoBtnBase;

// A 200 x 100 button 100 units right of the screen centre.
class BtnBaseTest : public WidgetRig::WidgetScene {
  protected:
    BtnBaseTest() {
        node = &Box(*canvas, "button", {100, 0}, {200, 100});
        // The odd z scale shows that a press multiplies x and y by 0.95 and leaves z at 2, and
        // that the release restores the button's own scale.
        node->SetLocalScale({1, 1, 2});
        button = &node->AddComponent<TikoBtnBase>();
    }

    Platform::Node* node = nullptr;
    TikoBtnBase* button = nullptr;
    int taps = 0;
};

struct ReleaseCase {
    const char* name;
    Vec2 release;  // offset from the button's centre
    int taps;
};

void PrintTo(const ReleaseCase& c, std::ostream* os) {
    *os << c.name;
}

class BtnBaseReleaseTest : public BtnBaseTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(BtnBaseReleaseTest, ShrinksWhilePressedAndActsOnlyOnAReleaseOverItself) {
    button->InitBtn(camera, [this] { ++taps; });
    const Vec2 centre = ScreenOf(*node);
    Down(centre);
    EXPECT_EQ(node->LocalScale(), (Vec3{0.95f, 0.95f, 2}));
    Move(centre + GetParam().release);
    Up(centre + GetParam().release);
    EXPECT_EQ(taps, GetParam().taps);
    EXPECT_EQ(node->LocalScale(), (Vec3{1, 1, 2})) << "the press scale springs back either way";
}

// The button reaches 100 units sideways and 50 up or down from its centre, so a release at (95,
// 45) is still on it and one at (150, 0) is not.
INSTANTIATE_TEST_SUITE_P(Releases, BtnBaseReleaseTest,
                         ::testing::Values(ReleaseCase{"OnTheButton", {0, 0}, 1},
                                           ReleaseCase{"NearItsEdge", {95, 45}, 1},
                                           ReleaseCase{"AfterSlidingOff", {150, 0}, 0}));

TEST_F(BtnBaseTest, IgnoresTouchesUntilInitialised) {
    Tap(*node);
    EXPECT_EQ(node->LocalScale(), (Vec3{1, 1, 2}));
    button->InitBtn(camera, [this] { ++taps; });
    Tap(*node);
    EXPECT_EQ(taps, 1);
}

// Were the actions added up, one tap would raise both counters.
TEST_F(BtnBaseTest, InitialisingAgainReplacesTheActionInsteadOfAddingOne) {
    int firstTaps = 0;
    button->InitBtn(camera, [&firstTaps] { ++firstTaps; });
    button->InitBtn(camera, [this] { ++taps; });
    Tap(*node);
    EXPECT_EQ(firstTaps, 0);
    EXPECT_EQ(taps, 1);
}

}  // namespace
