/*
 * Checks how a SceneStarter initialises, updates and looks up the controllers on the nodes in its
 * m_sceneControllerObjs list. Build registers a small scene, boots the app and steps one frame, so
 * a test that calls it begins with initialisation already over. The test controllers append to one
 * log owned by the fixture, and the order of its entries is what gets compared. The empty-list
 * test bypasses Build and loads a scene of its own.
 */
#include <gtest/gtest.h>

#include "core/SceneStarter.h"
#include "core/VEngine.h"
#include "platform/App.h"
#include "platform/base/Log.h"

using Platform::App;
using Platform::Node;
using Platform::World;
using Velto::ISceneStarter;
using Velto::SceneStarter;
using Log = std::vector<std::string>;

namespace {

class Controller : public Platform::Component, public Velto::ISceneController {
  public:
    Controller(Log& log, std::string tag) : log(log), tag(std::move(tag)) {}
    void InitSceneController(ISceneStarter& starter) override {
        log.push_back(tag + ":init");
        engineAtInit = starter.Engine();
        // Subscribing during init makes the announcements follow init order. The handler captures
        // this, so the subscription is held in a member and ends with the controller.
        sub = starter.OnStartSceneController += [this](ISceneStarter&) { log.push_back(tag + ":allready"); };
    }
    void UpdateSceneController(float) override { ++updates; }
    Log& log;
    std::string tag;
    int updates = 0;
    Velto::VEngine* engineAtInit = nullptr;
    Velto::ScopedSubscription sub;
};

class OtherController : public Controller {
  public:
    using Controller::Controller;
};

class SceneStarterTest : public ::testing::Test {
  protected:
    // Builds a scene with an engine, controllers on nodes a, b, c and a starter over the given names.
    void Build(std::vector<std::string> order) {
        app.Scenes().Register({"Game", [this, order](World& w) {
                                   w.CreateRoot("Engine").AddComponent<Velto::VEngine>();
                                   w.CreateRoot("a").AddComponent<Controller>(log, "a");
                                   w.CreateRoot("b").AddComponent<OtherController>(log, "b");
                                   w.CreateRoot("c").AddComponent<Controller>(log, "c");
                                   w.CreateRoot("plain");
                                   auto& s = w.CreateRoot("Starter").AddComponent<SceneStarter>();
                                   // Find's result is dereferenced unchecked, so each name must be
                                   // a root created above. Repeated names are kept, which is how
                                   // duplicates reach the starter.
                                   for (auto& n : order) s.m_sceneControllerObjs.push_back(w.Find(n)->Ref());
                                   starter = &s;
                               }});
        app.Boot();
        app.Step(0.016f);
    }
    // Declared before app so that it is destroyed after it: the controllers hold a reference to
    // this log.
    Log log;
    App app;
    SceneStarter* starter = nullptr;
};

}  // namespace

TEST_F(SceneStarterTest, InitialisesInListOrderSkippingDuplicatesThenAnnouncesOnce) {
    Build({"c", "a", "c", "b"});
    EXPECT_EQ(log, (Log{"c:init", "a:init", "b:init", "c:allready", "a:allready", "b:allready"}));
    app.Step(0.016f);
    auto* c = app.GetWorld().Find("c")->GetComponent<Controller>();
    // One frame ran in Build and one here. Updating per listing would give 4, because c is listed
    // twice.
    EXPECT_EQ(c->updates, 2) << "updated once per frame, not once per listing";
    EXPECT_EQ(c->engineAtInit, Velto::VEngine::Instance());
}

TEST_F(SceneStarterTest, GetControllerReturnsTheFirstListedOfAType) {
    Build({"b", "c", "a"});
    EXPECT_EQ(starter->GetController<Controller>()->tag, "b") << "a subclass counts";
    EXPECT_EQ(starter->GetController<OtherController>()->tag, "b");
}

TEST_F(SceneStarterTest, ANodeWithoutAControllerIsReportedAndSkipped) {
    // Written in full because plain Log is the string vector in this file. Errors are still
    // recorded while echo is off.
    Platform::Log::SetEcho(false);
    Platform::Log::ClearErrors();
    Build({"plain", "a"});
    Platform::Log::SetEcho(true);
    ASSERT_FALSE(Platform::Log::Errors().empty());
    EXPECT_EQ(Platform::Log::Errors().back(), "scene controller objects plain is not a scene controller");
    EXPECT_EQ(log, (Log{"a:init", "a:allready"}));
}

TEST_F(SceneStarterTest, AnEmptyListStillAnnouncesAndFindsNothing) {
    int announced = 0;
    Velto::ScopedSubscription sub;
    app.Scenes().Register({"Empty", [&](World& w) {
                               w.CreateRoot("Engine").AddComponent<Velto::VEngine>();
                               auto& s = w.CreateRoot("Starter").AddComponent<SceneStarter>();
                               // Subscribed while the scene is being built, before the first step,
                               // so the single announcement cannot be missed. The second step
                               // below shows that it is not repeated.
                               sub = s.OnStartSceneController += [&](ISceneStarter&) { ++announced; };
                               starter = &s;
                           }});
    app.Scenes().LoadSceneNow("Empty");
    app.Step(0.016f);
    app.Step(0.016f);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(starter->GetController<Controller>(false), nullptr);
}
