/*
 * Boots a small food game scene through the shared rig and checks how its controller starts the
 * game, turns pages, drives the hint finger and changes scenes. Evidence comes mainly from a
 * shared log: probes and pages append lines such as "pre:spoon" or "page:mixing", and the tests
 * compare their order. Scene contents and the start page are set on the fixture before Boot,
 * because booting is what builds the scene and runs the initialisation. After that a test calls
 * the controller, lets frames pass with Step, and looks at the shown pages, the finger or the
 * loaded scene.
 */
#include <gtest/gtest.h>

#include "FoodRig.h"
#include "core/VCoreExt.h"
#include "food/TikoFoodGameController.h"

using namespace FoodTest;

namespace {

class GameStartTest : public FoodRig {};

}  // namespace

TEST_F(GameStartTest, InitialisesEveryElementInTwoPassesThenStartsTheGameAndShowsTheFirstPage) {
    // The cone makes a slice during the first pass, as the chopping board does with its pieces.
    extraContent = [this](Platform::World& w) {
        // The hook runs inside the controller's first pass, so the slice registers itself while
        // that pass is still under way. That is why the expected log has "init:slice" but no
        // "pre:slice".
        ProbeAt("Props/Cone").onPreInit = [this, &w](TikoFoodGameController& gc) {
            auto& slice = w.Find("Props")->CreateChild("Slice").AddComponent<Probe>(log, "slice");
            gc.AddObject(slice);
        };
    };
    Boot();
    EXPECT_EQ(log, (Log{"pre:mixing", "pre:spoon", "pre:help", "pre:freezing", "pre:decorate", "pre:cone",
                        "init:mixing", "init:spoon", "init:help", "init:freezing", "init:decorate",
                        "init:slice", "init:cone", "start", "page:mixing"}))
        << "hierarchy order, the inactive root included; the slice gets only the second pass, and comes "
           "before the cone, which joins the list once its own first pass is over";
    EXPECT_EQ(ShownPages(), (std::vector<std::string>{"mixing"}));
    EXPECT_FALSE(Finger().IsShown());
    EXPECT_EQ(Controller().Engine(), &Engine());
    EXPECT_EQ(Controller().System(), &System());
    EXPECT_EQ(Controller().Sfx(), &Sfx());
    EXPECT_NE(Controller().ParticlePool(), nullptr);
    EXPECT_EQ(Page("Pages/mixing").GameController(), &Controller());
    EXPECT_EQ(Controller().As<GameController>(), &Controller());
    EXPECT_FALSE(Controller().IsGameOver.Value());
}

TEST_F(GameStartTest, UpdatesEveryElementEveryFrameWhetherShownOrNot) {
    Boot();
    // Samples shown and hidden elements alike: mixing is the page on show, while help, freezing
    // and decorate are hidden at this point.
    auto counts = [this] {
        return std::vector<int>{Page("Pages/mixing").updates,   ProbeAt("Pages/mixing/Spoon").updates,
                                Page("Pages/help").updates,     Page("Pages/freezing").updates,
                                Page("Pages/decorate").updates, ProbeAt("Props/Cone").updates};
    };
    // Booting may already have run updates, so the test compares differences against this baseline
    // rather than absolute counts.
    const std::vector<int> start = counts();
    Step(3);
    const std::vector<int> after = counts();
    for (std::size_t i = 0; i < start.size(); ++i) EXPECT_EQ(after[i] - start[i], 3) << "element " << i;
}

TEST_F(GameStartTest, AnObjectAddedDuringAnUpdateIsUpdatedInTheSamePass) {
    Boot();
    Probe* added = nullptr;
    ProbeAt("Props/Cone").onUpdate = [this, &added] {
        // The cone's hook runs again on the next frame; without this guard a second crumb would be
        // created and the count of 2 below would belong to the wrong probe.
        if (added) return;
        added = &NodeAt("Props").CreateChild("Crumb").AddComponent<Probe>(log, "crumb");
        Controller().AddObject(*added);
    };
    Step();
    ASSERT_NE(added, nullptr);
    // One frame is enough for the new probe to reach 1, so the update loop has to cope with its
    // list growing while it is being walked.
    EXPECT_EQ(added->updates, 1);
    Step();
    EXPECT_EQ(added->updates, 2);
}

TEST_F(GameStartTest, AnElementWhoseNodeWasDestroyedIsNoLongerStepped) {
    Boot();
    // The controller is not told about the removal, so it has to notice by itself that the spoon
    // has gone. The cone's counter then proves that the rest of the list is still stepped.
    Platform::Node::Destroy(&NodeAt("Pages/mixing/Spoon"));
    const int cone = ProbeAt("Props/Cone").updates;
    Step(2);  // under the address sanitizer, stepping the spoon now would be a use after free
    EXPECT_EQ(ProbeAt("Props/Cone").updates, cone + 2);
}

// ---- pages

namespace {

// One scenario: boot on a start page, apply the operations in order, then compare the announced
// pages.
struct PageCase {
    const char* name;
    // Counts the pages that can be turned to, so 0 is mixing, 1 is freezing and 2 is decorate;
    // help has no number.
    int startPage;
    /// "next", or "to:N" for ToPage(N).
    std::vector<std::string> ops;
    // Starts with the page shown at boot, and its last entry is also the page expected on show at
    // the end, so it must not be empty.
    std::vector<std::string> pageChanges;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the scenario's name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

class PageOrderTest : public FoodRig, public ::testing::WithParamInterface<PageCase> {};

// Out-of-range targets are clamped: "to:9" becomes 2 and "to:-4" becomes 0. A jump to the shown
// page is silent when asked for by its own number, as with "to:1" on freezing, yet "to:7" from
// decorate announces decorate a second time.
const PageCase kPageCases[] = {
    {"NextPageWalksForwardAndStopsOnTheLast",
     0,
     {"next", "next", "next"},
     {"mixing", "freezing", "decorate"}},
    {"AStartPageSetBeforeInitialisationIsShownFirst", 2, {}, {"decorate"}},
    {"ToPageBeyondTheLastShowsTheLast", 0, {"to:9"}, {"mixing", "decorate"}},
    {"ToPageFromTheLastPastTheEndShowsItAgain", 2, {"to:7"}, {"decorate", "decorate"}},
    {"ToPageOfTheShownPageDoesNothing", 0, {"next", "to:1"}, {"mixing", "freezing"}},
    {"ToPageBelowZeroShowsTheFirst", 1, {"to:-4"}, {"freezing", "mixing"}},
    {"TheIgnoredPageIsSkippedByEveryChange", 0, {"next", "to:1", "next"}, {"mixing", "freezing", "decorate"}},
};

}  // namespace

TEST_P(PageOrderTest, ShowsExactlyOnePageAndAnnouncesEachShow) {
    const PageCase& c = GetParam();
    // The start page is read during initialisation, so it has to be set before Boot.
    startPage = c.startPage;
    Boot();
    for (const std::string& op : c.ops) {
        // For a jump, the three characters of "to:" are cut off and the rest is parsed with its
        // sign, so "to:-4" calls ToPage(-4).
        if (op == "next")
            Controller().NextPage();
        else
            Controller().ToPage(std::stoi(op.substr(3)));
    }
    Log changes;
    // The log also holds the lines of the initialisation passes, so the page announcements are
    // filtered out and their five-character prefix is dropped.
    for (auto& line : log)
        if (line.starts_with("page:")) changes.push_back(line.substr(5));
    EXPECT_EQ(changes, c.pageChanges);
    EXPECT_EQ(ShownPages(), (std::vector<std::string>{c.pageChanges.back()}))
        << "the other pages, the ignored one included, stay hidden";
    EXPECT_EQ(Controller().CurPage(), c.pageChanges.back() == "mixing"     ? 0
                                      : c.pageChanges.back() == "freezing" ? 1
                                                                           : 2);
}

// No name generator is given, so the scenarios are numbered in the test names; the readable name
// appears through PrintTo.
INSTANTIATE_TEST_SUITE_P(Pages, PageOrderTest, ::testing::ValuesIn(kPageCases));

TEST_F(GameStartTest, SkipAsksTheControllerForTheNextPage) {
    Boot();
    Page("Pages/mixing").Skip();
    EXPECT_EQ(ShownPages(), (std::vector<std::string>{"freezing"}));
}

// ---- the hint finger

namespace {

class FingerHintTest : public FoodRig {
  protected:
    /// Whether the finger is shown at the middle of each of the next `seconds` seconds.
    std::vector<bool> ShownEachSecond(int seconds) {
        std::vector<bool> out;
        for (int s = 0; s < seconds; ++s) {
            // Half a second at 32 frames a second. Sampling in the middle keeps the reading well
            // away from the moments when the finger appears or disappears.
            Step(16);
            out.push_back(Finger().IsShown());
            Step(16);
        }
        return out;
    }
};

}  // namespace

TEST_F(FingerHintTest, ARepeatingHintStartsOverUntilThePageChanges) {
    Boot();
    Page("Pages/mixing").MoveFinger({0, 0}, {4, 0}, {0, 2}, true);
    // A second's wait, a second's move, and again.
    EXPECT_EQ(ShownEachSecond(4), (std::vector<bool>{false, true, false, true}));
    Controller().NextPage();
    EXPECT_FALSE(Finger().IsShown());
    // Four more seconds cover two full rounds of the hint, which shows that the repeat was
    // cancelled and the finger not just hidden once.
    EXPECT_EQ(ShownEachSecond(4), (std::vector<bool>{false, false, false, false}));
}

TEST_F(FingerHintTest, AHintWithoutRepeatRunsOnce) {
    Boot();
    Page("Pages/mixing").MoveFinger({0, 0}, {4, 0}, {0, 2}, false);
    EXPECT_EQ(ShownEachSecond(4), (std::vector<bool>{false, true, false, false}));
}

TEST_F(FingerHintTest, NextPageOnTheLastPageStillResetsTheFinger) {
    startPage = 2;
    Boot();
    Page("Pages/decorate").MoveFinger({0, 0}, {4, 0}, {0, 2}, true);
    // A second and a half: the wait is over and the finger is halfway through its move.
    Step(48);
    ASSERT_TRUE(Finger().IsShown());
    Controller().NextPage();
    EXPECT_FALSE(Finger().IsShown());
    EXPECT_EQ(ShownPages(), (std::vector<std::string>{"decorate"}));
}

// ---- leaving the scene

namespace {

class SceneChangeTest : public FoodRig {};

}  // namespace

TEST_F(SceneChangeTest, ToSceneAnnouncesPlaysTheSoundAndLoadsBehindTheCover) {
    Boot();
    std::string announcedAt;
    Controller().OnChangeScene += [this, &announcedAt](const std::string& scene) {
        // Records whether the cover was already up at the moment of the announcement, giving
        // "Menu:open" if it was not.
        announcedAt = scene + (Loader().GetNode().ActiveInHierarchy() ? ":covered" : ":open");
    };
    Controller().ToScene("Menu", "tap");
    EXPECT_EQ(announcedAt, "Menu:open") << "announced before anything else";
    EXPECT_TRUE(Sfx().IsSoundPlaying("tap"));
    EXPECT_TRUE(Loader().GetNode().ActiveInHierarchy());
    EXPECT_EQ(SceneName(), "Game") << "the load waits for the cover";
    ASSERT_TRUE(StepUntilShown("Menu"));
    EXPECT_EQ(Engine().PrevSceneName(), "Game");
}

TEST_F(SceneChangeTest, ToSceneWithoutASoundPlaysNothingAndStillLeaves) {
    Boot();
    Controller().ToScene("Menu");
    EXPECT_FALSE(Sfx().IsSoundPlaying("tap"));
    EXPECT_TRUE(StepUntilShown("Menu"));
}

TEST_F(SceneChangeTest, EveryGameSceneStartRaisesThePlayCounterByOne) {
    // Starting in the menu gives a count of zero to begin with, since no game scene has started
    // yet.
    Boot("Menu");
    EXPECT_EQ(System().PlayCounter, 0);
    Velto::VCoreExt::LoadScene(Loader(), "Game");
    ASSERT_TRUE(StepUntilShown("Game"));
    EXPECT_EQ(System().PlayCounter, 1);

    // Playing again reloads "Game" from "Game": the old scene's elements must be gone cleanly.
    for (int expected = 2; expected <= 4; ++expected) {
        // Emptied so that the last line checked below can come only from the reloaded scene.
        log.clear();
        Controller().ToScene("Game", "tap");
        // Old and new scene share the name "Game", so the name alone cannot tell them apart. A
        // frame passes before the wait begins, and the counter checked afterwards confirms that a
        // new scene did start.
        Step();
        ASSERT_TRUE(StepUntilShown("Game"));
        EXPECT_EQ(System().PlayCounter, expected);
        EXPECT_EQ(Engine().PrevSceneName(), "Game");
        EXPECT_EQ(ShownPages(), (std::vector<std::string>{"mixing"}));
        EXPECT_EQ(log.back(), "page:mixing") << "the new scene started its own game";
    }

    Controller().ToScene("Menu", "tap");
    ASSERT_TRUE(StepUntilShown("Menu"));
    EXPECT_EQ(System().PlayCounter, 4) << "the menu is not a game";
    Velto::VCoreExt::LoadScene(Loader(), "Game");
    ASSERT_TRUE(StepUntilShown("Game"));
    EXPECT_EQ(System().PlayCounter, 5);
}

TEST_F(GameStartTest, AStartPageBeyondTheLastShowsNothingUntilAJump) {
    // With three pages the highest number is 2. Unlike a jump, which is clamped, a start page of 5
    // is kept as it is, so no page matches, and NextPage does not bring one up either.
    startPage = 5;
    Boot();
    EXPECT_TRUE(ShownPages().empty());
    Controller().NextPage();
    EXPECT_TRUE(ShownPages().empty());
    Controller().ToPage(1);
    EXPECT_EQ(ShownPages(), (std::vector<std::string>{"freezing"}));
    EXPECT_EQ(log.back(), "page:freezing");
}
