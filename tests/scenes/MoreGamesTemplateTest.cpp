/*
 * Checks how two promotion panels, the ice-cream game's own and a shared one, choose, show and
 * open apps from a set of links. Start writes the links, boots a scene with both panels,
 * initialises them and slides one in; a test then advances time in steps, 16 to the second. A tap
 * has to pass a question for grown-ups before an address opens. Waits counted in the tests follow
 * on from the 17 steps that Start has already run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "icecream/ZeliMoreGames.h"
#include "platform/ui/Graphic.h"
#include "scenes/LinksRig.h"
#include "scenes/MoreGamesTemplate.h"

namespace {

using LinksRig::kDt;
using Tiko::TikoIconMoreGames;

const char* const kOneApp =
    R"({"apps": [{"id": "a", "desc": "Apple pie", "amazonUrl": "https://example.org/amazon/a"}]})";

class MoreGamesTest : public LinksRig::LinksScene {
  protected:
    /// Builds both panels with the given links and slides one in.
    TikoIconMoreGames& Start(const std::string& links, bool zeli = true) {
        // The links are written first so that they are in place by the time the panels start.
        WriteLinks(links);
        Boot([this](Platform::Node& c) {
            zeliNode = &Scenes::MoreGamesPanelTemplate().Instantiate(c);
            iconNode = &Scenes::IconMoreGamesTemplate().Instantiate(c);
        });
        zeliPanel = zeliNode->GetComponent<Tiko::IceCream::ZeliMoreGames>();
        iconPanel = iconNode->GetComponent<TikoIconMoreGames>();
        zeliPanel->Init(*starter);
        iconPanel->Init(*starter);
        TikoIconMoreGames& panel = zeli ? static_cast<TikoIconMoreGames&>(*zeliPanel) : *iconPanel;
        panel.Show(true);
        // The slide takes durationMove (1 s): timers end on the first update past their time.
        Steps(17);
        return panel;
    }

    Platform::Node* zeliNode = nullptr;
    Platform::Node* iconNode = nullptr;
    Tiko::IceCream::ZeliMoreGames* zeliPanel = nullptr;
    TikoIconMoreGames* iconPanel = nullptr;
};

}  // namespace

TEST_F(MoreGamesTest, ATapOpensTheShownAppThroughTheGateAndShowsTheNextOneAndTheThirdFollowsLater) {
    TikoIconMoreGames& panel = Start(LinksRig::kFixtureLinks);
    ASSERT_TRUE(panel.GetNode().ActiveSelf());
    EXPECT_FALSE(panel.IsMoving());
    EXPECT_EQ(panel.CurModelIdx(), 0);
    EXPECT_EQ(panel.txtDesc->text, "Apple pie");

    Tap(panel.GetNode());
    EXPECT_EQ(panel.CurModelIdx(), 1);
    EXPECT_EQ(panel.txtDesc->text, "Biscuits");
    EXPECT_TRUE(Opened().empty()) << "nothing leaves the game before a grown-up answers";
    ASSERT_TRUE(Gate().IsShowing());
    // The tapped app's address opens, although the panel has already moved on to the next one.
    TypeOnGate(RightAnswer());
    // An Android build without a market setting is an Amazon build.
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://example.org/amazon/a"});

    // The 17 steps of Start no longer count: the change comes on the 49th step from here, not on
    // the 32nd as in the one-app test, so the wait has begun anew.
    Steps(48);  // 3 s
    EXPECT_EQ(panel.CurModelIdx(), 1);
    Steps(1);
    EXPECT_EQ(panel.CurModelIdx(), 2);
    EXPECT_EQ(panel.txtDesc->text, "Cupcakes");
    EXPECT_TRUE(panel.IsFading());
    EXPECT_FALSE(panel.txtAd->GetNode().ActiveSelf()) << "the promotion label is for Google Play builds only";
}

TEST_F(MoreGamesTest, TheIceCreamPanelKeepsFadingInItsOnlyApp) {
    TikoIconMoreGames& panel = Start(kOneApp, true);
    // The auto-next timer runs while the panel shows: 1 s of it went by in the slide.
    Steps(31);
    EXPECT_FALSE(panel.IsFading());
    // 17 + 31 = 48 steps are exactly 3 s; a timer ends only on the update past its time, so the
    // 49th is the one that fires.
    Steps(1);
    EXPECT_EQ(panel.CurModelIdx(), 0);
    EXPECT_TRUE(panel.IsFading()) << "the same app fades in again";
    EXPECT_TRUE(panel.IsAutoNextScheduled());
}

TEST_F(MoreGamesTest, TheSharedPanelShowsItsOnlyAppOnceAndStays) {
    TikoIconMoreGames& panel = Start(kOneApp, false);
    // Start's 17 steps and these 48 make 65, well past the 49th, on which the ice-cream panel
    // fades again.
    Steps(48);
    EXPECT_EQ(panel.CurModelIdx(), 0);
    EXPECT_FALSE(panel.IsFading());
    EXPECT_FALSE(panel.IsAutoNextScheduled());
    Steps(48);
    EXPECT_FALSE(panel.IsFading());
}

TEST_F(MoreGamesTest, APanelWithoutAppsStaysHidden) {
    TikoIconMoreGames& panel = Start(R"({"apps": []})");
    EXPECT_FALSE(panel.GetNode().ActiveSelf());
    EXPECT_EQ(panel.CurModel(), nullptr);
}

// This build opens Amazon addresses: an app with none, or with one that is no web address, would be a
// tap that leads nowhere.
TEST_F(MoreGamesTest, AppsWithoutAnAddressToOpenAreLeftOut) {
    // The raw string needs its own delimiter, since the bracket and quote that end the javascript
    // address would close a plain one early.
    TikoIconMoreGames& panel = Start(R"json({"apps": [{"id": "x", "desc": "No address"},
        {"id": "y", "desc": "Not the web", "amazonUrl": "javascript:alert(1)"},
        {"id": "a", "desc": "Apple pie", "amazonUrl": "https://example.org/amazon/a"},
        {"id": "z", "desc": "Another market", "iosUrl": "https://example.org/ios/z"}]})json");
    ASSERT_EQ(panel.models.size(), 1u);
    EXPECT_EQ(panel.models[0].id, "a");
    EXPECT_TRUE(panel.GetNode().ActiveSelf());
}

TEST_F(MoreGamesTest, APanelWhoseAppsHaveNoAddressToOpenStaysHidden) {
    TikoIconMoreGames& panel = Start(R"({"apps": [{"id": "x", "desc": "No address"},
        {"id": "y", "desc": "Not the web", "amazonUrl": "ftp://example.org/y"}]})");
    EXPECT_FALSE(panel.GetNode().ActiveSelf());
    EXPECT_EQ(panel.CurModel(), nullptr);
}

TEST_F(MoreGamesTest, TheSlideEndsOnShowPosAndTheWobbleStarts) {
    TikoIconMoreGames& panel = Start(LinksRig::kFixtureLinks);
    EXPECT_EQ(panel.GetNode().Rect()->AnchoredPosition(), panel.showPos);
    EXPECT_TRUE(panel.IsShaking());
    bool done = false;
    // The callback belongs to the end of the slide, so done has to live until the 17 steps have
    // carried the timer past 1 s.
    panel.Show(false, [&] { done = true; });
    Steps(17);
    EXPECT_TRUE(done);
    EXPECT_FALSE(panel.GetNode().ActiveSelf());
    EXPECT_EQ(panel.GetNode().Rect()->AnchoredPosition(), panel.hidePos);

    // Hiding a hidden panel ends at once.
    bool again = false;
    // No steps run after this call, so the callback has to come from inside Show itself.
    panel.Show(false, [&] { again = true; });
    EXPECT_TRUE(again);
}
