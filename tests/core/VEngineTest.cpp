/*
 * Drives an App through booting, scene loads and frames to pin down when the engine initialises,
 * starts, updates and notifies its systems. The templates given to each scene make the engine
 * build recording systems, which append to one shared log, so comparing the whole log checks order
 * as well as counts. Register has to come before Boot or a scene load, because these run the scene
 * builders. The engine's node is persistent, so the same instance and its systems carry on when
 * the scene changes.
 */
#include <gtest/gtest.h>

#include "core/SceneStarter.h"
#include "core/VEngine.h"
#include "platform/App.h"

using Platform::App;
using Platform::Node;
using Platform::NodeTemplate;
using Platform::World;
using Velto::VEngine;
using Log = std::vector<std::string>;

namespace {

// Has no tie to the component classes, so a system can be looked up by something other than its
// concrete type. The virtual destructor makes it polymorphic, which the dynamic_cast back to
// RecordingSystem needs.
class IGreeter {
  public:
    virtual ~IGreeter() = default;
};

/// A system that writes what happens to it, and subscribes to the engine like real systems do.
class RecordingSystem : public Platform::Component, public Velto::ISystem {
  public:
    RecordingSystem(Log& log, std::string tag) : log(log), tag(std::move(tag)) {}
    void InitSystem() override {
        log.push_back(tag + ":init");
        // Earlier systems exist already; later ones don't.
        seenAtInit = VEngine::Instance() ? VEngine::Instance()->Systems().size() : 0;
    }
    void StartSystem(VEngine& engine) override {
        log.push_back(tag + ":start");
        // Assignment operators group from the right, so += runs first and the member stores the
        // handle it returns. The callback captures this, which is why the handle lives in the same
        // object.
        started = engine.OnStarted += [this] { log.push_back(tag + ":onstarted"); };
        scenes = engine.OnChangeScene += [this](const Velto::ChangeSceneEv& ev) {
            // A change from Menu to Game is written as "s:scene:Game<Menu". For the first scene
            // the previous name is empty, which gives "s:scene:Menu<:initial".
            log.push_back(tag + ":scene:" + ev.SceneName() + "<" + ev.PrevScene() +
                          (ev.IsInitial() ? ":initial" : ""));
        };
    }
    void UpdateSystem(float) override { ++updates; }

    Log& log;
    std::string tag;
    int updates = 0;
    std::size_t seenAtInit = 0;
    Velto::ScopedSubscription started, scenes;
};

class GreeterSystem : public RecordingSystem, public IGreeter {
  public:
    using RecordingSystem::RecordingSystem;
};

// The builder copies tag and greeter but refers to log, so the log must outlive each scene load
// that runs the builder.
NodeTemplate SystemTemplate(Log& log, const std::string& tag, bool greeter = false) {
    return {tag, [&log, tag, greeter](Node& n) {
                if (greeter)
                    n.AddComponent<GreeterSystem>(log, tag);
                else
                    n.AddComponent<RecordingSystem>(log, tag);
            }};
}

class VEngineTest : public ::testing::Test {
  protected:
    // Both scenes get the same templates, so loading Game after Menu brings in a second engine
    // with an identical list. The builder keeps its own copies, as it runs after this function has
    // returned.
    void Register(std::vector<NodeTemplate> templates) {
        for (std::string name : {"Menu", "Game"})
            app.Scenes().Register({name, [templates, name](World& w) {
                                       auto& e = w.CreateRoot("Engine");
                                       e.AddComponent<VEngine>().m_systemTemplates = templates;
                                       w.CreateRoot(name == "Menu" ? "MenuThing" : "GameThing");
                                   }});
    }
    // Declared before the app and so destroyed after it: the systems inside the app hold a
    // reference to this log.
    Log log;
    App app;
};

}  // namespace

// Every init comes before the first start, and OnStarted follows the last start, so a handler
// attached in StartSystem still catches it. The change-scene event comes last, even for the boot
// scene.
TEST_F(VEngineTest, BootsSystemsInTemplateOrderAndRaisesOnStartedOnce) {
    Register({SystemTemplate(log, "audio"), SystemTemplate(log, "recipes")});
    app.Boot();
    EXPECT_EQ(log, (Log{"audio:init", "recipes:init", "audio:start", "recipes:start", "audio:onstarted",
                        "recipes:onstarted", "audio:scene:Menu<:initial", "recipes:scene:Menu<:initial"}));
    auto* engine = VEngine::Instance();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->GetNode().Find("audio")->Name(), "audio")
        << "the system node keeps the template's name";
    EXPECT_EQ(engine->GetSystem<RecordingSystem>()->seenAtInit, 0u);
    EXPECT_EQ(engine->PrevSceneName(), "");
    EXPECT_EQ(engine->CurSceneName(), "Menu");
    EXPECT_TRUE(engine->GetNode().IsPersistent());
}

TEST_F(VEngineTest, UpdatesEverySystemOncePerFrame) {
    Register({SystemTemplate(log, "a"), SystemTemplate(log, "b")});
    app.Boot();
    for (int i = 0; i < 3; ++i) app.Step(0.016f);
    for (auto* s : VEngine::Instance()->Systems()) EXPECT_EQ(dynamic_cast<RecordingSystem*>(s)->updates, 3);
}

// The plain system stands first on purpose. GreeterSystem derives from RecordingSystem, so a
// search for the base stops at "plain", while the class and interface searches pass over it and
// stop at "greeter1".
TEST_F(VEngineTest, GetSystemFindsTheFirstMatchByClassOrInterface) {
    Register({SystemTemplate(log, "plain"), SystemTemplate(log, "greeter1", true),
              SystemTemplate(log, "greeter2", true)});
    app.Boot();
    auto* engine = VEngine::Instance();
    EXPECT_EQ(engine->GetSystem<RecordingSystem>()->tag, "plain");
    EXPECT_EQ(engine->GetSystem<GreeterSystem>()->tag, "greeter1");
    EXPECT_EQ(dynamic_cast<RecordingSystem*>(engine->GetSystem<IGreeter>())->tag, "greeter1");
    EXPECT_EQ(engine->GetSystem<Velto::SceneStarter>(false), nullptr);
}

// The early handler is attached inside the scene builder and counts 1; the late one is attached
// after the load and adds nothing, even once a frame has passed.
TEST_F(VEngineTest, AnEmptyTemplateListStillRaisesOnStartedExactlyOnce) {
    int started = 0;
    Velto::ScopedSubscription early, late;
    app.Scenes().Register({"Probe", [&](World& w) {
                               auto& engine = w.CreateRoot("Engine").AddComponent<VEngine>();
                               // Configured before the engine's creation step runs.
                               early = engine.OnStarted += [&] { ++started; };
                           }});
    app.Scenes().LoadSceneNow("Probe");
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(VEngine::Instance()->Systems().empty());
    EXPECT_EQ(VEngine::Instance()->GetSystem<RecordingSystem>(false), nullptr);
    late = VEngine::Instance()->OnStarted += [&] { ++started; };
    app.Step(0.016f);
    EXPECT_EQ(started, 1) << "subscribing after the start gets nothing";
}

TEST_F(VEngineTest, ReloadingTheSameSceneReportsItAsThePreviousOne) {
    Register({SystemTemplate(log, "s")});
    app.Scenes().LoadSceneNow("Game");
    log.clear();
    // Unlike LoadSceneNow, this leaves the load to the next Step.
    app.Scenes().LoadScene("Game");
    app.Step(0.016f);
    EXPECT_EQ(log, (Log{"s:scene:Game<Game"}));
    EXPECT_EQ(VEngine::Instance()->PrevSceneName(), "Game");
}

TEST_F(VEngineTest, ADuplicateEngineDestroysItsOwnNodeAndTheFirstKeepsItsSystems) {
    Register({SystemTemplate(log, "s")});
    app.Boot();
    auto* first = VEngine::Instance();
    app.Step(0.016f);
    auto* system = first->GetSystem<RecordingSystem>();
    // The last check asks just for a larger count, since what matters is that the system goes on
    // being updated across the scene change.
    const int updatesBefore = system->updates;
    log.clear();
    app.Scenes().LoadScene("Game");
    app.Step(0.016f);  // loads Game, whose own engine removes itself
    app.Step(0.016f);
    EXPECT_EQ(VEngine::Instance(), first);
    EXPECT_EQ(first->GetSystem<RecordingSystem>(), system);
    EXPECT_EQ(log, (Log{"s:scene:Game<Menu"})) << "no second init, start or OnStarted";
    EXPECT_GT(system->updates, updatesBefore);
    // Instance() would not reveal a leftover second engine, so the roots are searched as well.
    int engines = 0;
    for (auto& r : app.GetWorld().Roots()) engines += r->GetComponent<VEngine>() ? 1 : 0;
    EXPECT_EQ(engines, 1);
    EXPECT_NE(app.GetWorld().Find("GameThing"), nullptr);
}
