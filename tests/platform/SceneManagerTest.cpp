#include <gtest/gtest.h>

#include <algorithm>

#include "platform/App.h"
#include "support/Recorder.h"

using Platform::App;
using Platform::Node;
using Platform::World;
using TestSupport::Recorder;
using Log = std::vector<std::string>;

namespace {

class SceneManagerTest : public ::testing::Test {
  protected:
    SceneManagerTest() {
        for (std::string name : {"Intro", "Menu", "Game"})
            app.Scenes().Register({name, [this, name](World& w) {
                                       auto& root = w.CreateRoot(name + "Root");
                                       root.AddComponent<Recorder>(log, name);
                                   }});
        sub = app.Scenes().OnSceneLoaded +=
            [this](Platform::Scene s, Platform::LoadSceneMode) { log.push_back("loaded:" + s.name); };
    }
    Log log;
    App app;
    Platform::ScopedSubscription sub;
};

}  // namespace

TEST_F(SceneManagerTest, BootLoadsBuildIndexZero) {
    app.Boot();
    EXPECT_EQ(app.Scenes().ActiveScene().name, "Intro");
    EXPECT_EQ(app.Scenes().ActiveScene().buildIndex, 0);
}

TEST_F(SceneManagerTest, NodesAreCreatedThenTheLoadIsAnnouncedThenStartsRun) {
    app.Boot();
    app.Step(0.1f);
    EXPECT_EQ(log, (Log{"Intro:created", "Intro:activated", "loaded:Intro", "Intro:started"}));
}

TEST_F(SceneManagerTest, ALoadAskedForDuringAFrameHappensAtItsEnd) {
    app.Boot();
    app.Step(0.1f);
    log.clear();
    ASSERT_TRUE(app.Scenes().LoadScene("Game"));
    EXPECT_NE(app.GetWorld().Find("IntroRoot"), nullptr) << "nothing changes before the frame ends";
    app.Step(0.1f);
    EXPECT_EQ(app.GetWorld().Find("IntroRoot"), nullptr);
    EXPECT_NE(app.GetWorld().Find("GameRoot"), nullptr);
    EXPECT_EQ(log,
              (Log{"Intro:deactivated", "Intro:destroyed", "Game:created", "Game:activated", "loaded:Game"}));
    app.Step(0.1f);
    EXPECT_EQ(log.back(), "Game:started");
}

TEST_F(SceneManagerTest, ALoadTheGateHoldsBackWaitsWithTheOldSceneLiveAndHappensOnceItOpens) {
    bool picturesHere = false;
    std::vector<std::string> asked;
    app.Scenes().SetLoadGate([&](const std::string& scene) {
        asked.push_back(scene);
        return scene != "Game" || picturesHere;
    });
    app.Boot();
    app.Step(0.1f);
    ASSERT_TRUE(app.Scenes().LoadScene("Game"));
    for (int i = 0; i < 3; ++i) app.Step(0.1f);
    EXPECT_EQ(app.Scenes().ActiveScene().name, "Intro");
    EXPECT_TRUE(app.Scenes().HasPendingLoad());
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "Game"), 3) << "asked once a frame";
    EXPECT_EQ(std::count(log.begin(), log.end(), "loaded:Game"), 0);

    picturesHere = true;
    app.Step(0.1f);
    EXPECT_EQ(app.Scenes().ActiveScene().name, "Game");
    EXPECT_FALSE(app.Scenes().HasPendingLoad());
    EXPECT_EQ(std::count(log.begin(), log.end(), "loaded:Game"), 1);
    // A later load asked for meanwhile replaces the waiting one, as without a gate.
    picturesHere = false;
    ASSERT_TRUE(app.Scenes().LoadScene("Game"));
    ASSERT_TRUE(app.Scenes().LoadScene("Menu"));
    app.Step(0.1f);
    EXPECT_EQ(app.Scenes().ActiveScene().name, "Menu");
}

TEST_F(SceneManagerTest, LoadsByBuildIndexAndRejectsUnknownScenes) {
    app.Boot();
    EXPECT_TRUE(app.Scenes().LoadScene(2));
    app.Step(0.1f);
    EXPECT_EQ(app.Scenes().ActiveScene().name, "Game");
    EXPECT_FALSE(app.Scenes().LoadScene("Nowhere"));
    EXPECT_FALSE(app.Scenes().LoadScene(7));
}

TEST_F(SceneManagerTest, PersistentRootsSurviveLoadsAndReloadingMakesFreshNodes) {
    app.Boot();
    Node& keep = app.GetWorld().CreateRoot("keep");
    keep.SetPersistent();
    auto first = app.GetWorld().Find("IntroRoot")->Ref();
    app.Scenes().LoadScene("Intro");
    app.Step(0.1f);
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_NE(app.GetWorld().Find("IntroRoot"), nullptr);
    EXPECT_EQ(app.GetWorld().Find("keep"), &keep);
}
