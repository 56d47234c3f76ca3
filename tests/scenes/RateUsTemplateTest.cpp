/*
 * Follows the rate button from its idle wobble through a press to the gate and the review page.
 * Start writes the links, boots the scene with the button built from its template and hands back
 * the button, so a test chooses its links before anything reads them. A tap only raises the
 * question; the address is opened after the right answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "food/TikoFoodBtnRateUs.h"
#include "scenes/LinksRig.h"
#include "scenes/RateUsTemplate.h"
#include "shell/TikoHudRateUs.h"

namespace {

using LinksRig::kDt;

class RateUsTest : public LinksRig::LinksScene {
  protected:
    Tiko::TikoHudRateUs& Start(const std::string& links) {
        WriteLinks(links);
        Boot([this](Platform::Node& c) { node = &Scenes::RateUsButtonTemplate().Instantiate(c); });
        auto& button = *node->GetComponent<Tiko::TikoHudRateUs>();
        button.InitTappable(nullptr);
        return button;
    }
    Platform::Node* node = nullptr;
};

}  // namespace

TEST_F(RateUsTest, PressingStopsTheWobbleAndReleasingOutsideOpensNothingButWobblesAgain) {
    Tiko::TikoHudRateUs& button = Start(LinksRig::kFixtureLinks);
    // The frame limit keeps the test from hanging when the wobble never starts.
    ASSERT_TRUE(node->ActiveSelf());
    // The first wobble waits 1 to 3 s and swings for about a second.
    for (int i = 0; i < 64 && node->LocalRotation() == 0; ++i) app->Step(kDt);
    ASSERT_NE(node->LocalRotation(), 0);

    app->Events().PointerDown(0, ScreenOf(*node));
    EXPECT_FALSE(button.IsShaking());
    EXPECT_EQ(node->LocalRotation(), 0);
    // Held for 80 frames, longer than the 64 allowed above for a first wobble, so a wait that was
    // still running would show up as a rotation.
    Steps(80);
    EXPECT_EQ(node->LocalRotation(), 0);
    // The finger leaves the button before it lifts, so this is no tap.
    app->Events().PointerMove(0, {1100, 40});
    app->Events().PointerUp(0, {1100, 40});
    EXPECT_TRUE(button.IsShaking());
    EXPECT_FALSE(Gate().IsShowing());
    EXPECT_TRUE(Opened().empty());
}

TEST_F(RateUsTest, ATapAsksAGrownUpAndOpensTheReviewPageOfTheMarket) {
    Tiko::TikoHudRateUs& button = Start(LinksRig::kFixtureLinks);
    std::vector<std::string> asked;
    auto sub = button.OnOpen += [&](const std::string& url) { asked.push_back(url); };
    Tap(*node);
    EXPECT_EQ(asked, std::vector<std::string>{"https://example.org/rate/amazon"});
    ASSERT_TRUE(Gate().IsShowing());
    EXPECT_TRUE(Opened().empty());
    TypeOnGate(RightAnswer());
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://example.org/rate/amazon"});
}

TEST_F(RateUsTest, WithoutAReviewPageTheButtonsHide) {
    // The ios address is usable, yet the button hides: an address for another market does not
    // count.
    Start(R"({"rateUs": {"ios": "https://example.org/rate/ios", "google": "", "amazon": "not an address"}})");
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_FALSE(Tiko::Food::TikoFoodBtnRateUs::HasAddress());
}
