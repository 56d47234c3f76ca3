/*
 * Drives the scene loader and its cover frame by frame through a real app, checking the fade
 * curves, the order of events around a scene change, overlapping loads and who receives taps. The
 * fixture registers two scenes made by the same builder; Boot loads one, listens for scene changes
 * and empties the log, and has to run before the helpers that look up the loader. Clicks, actions,
 * scene changes and component starts append to one shared log, so comparing it checks order as
 * well as content.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/VCoreExt.h"
#include "core/VEngine.h"
#include "platform/App.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "shell/TikoSceneLoader.h"

using Platform::App;
using Platform::Node;
using Platform::World;
using Tiko::TikoSceneLoader;
using Velto::VEngine;
using Task = Velto::Tasks::VTaskQueue::Task;
using Log = std::vector<std::string>;

namespace {

// 1/32 s frames: the 0.5 s fades are exactly 16 frames and every sum below is exact.
constexpr float kDt = 1.0f / 32;

// The cover as the game configures it: a full-screen overlay canvas above everything, faded as a
// group, whose image takes the touches.
Platform::NodeTemplate LoaderTemplate() {
    return {"TikoSceneLoader", [](Node& node) {
                node.AddComponent<Platform::Canvas>().sortingOrder = 1000;
                auto& group = node.AddComponent<Platform::CanvasGroup>();
                // The loader fades through this pointer, so the group has to be on the node before
                // the loader is given its address.
                node.AddComponent<TikoSceneLoader>().canvasGroup = &group;
                auto& cover = node.CreateChild("Cover");
                cover.AddComponent<Platform::UIRect>().Stretch();
                cover.AddComponent<Platform::Image>();
            }};
}

/// Writes when its scene's components start, and what the cover looked like then.
class StartProbe : public Platform::Component {
  public:
    StartProbe(Log& log, std::string scene) : _log(log), _scene(std::move(scene)) {}

  protected:
    void Started() override {
        auto* loader = VEngine::Instance()->GetSystem<TikoSceneLoader>();
        // Comparing with exactly 1 works because the fade shows the cover solid once past 0.9
        // instead of creeping towards 1.
        const bool covered = loader->GetNode().ActiveInHierarchy() && loader->canvasGroup->alpha == 1;
        _log.push_back("started:" + _scene + (covered ? ":covered" : ":visible"));
    }

  private:
    Log& _log;
    std::string _scene;
};

class TikoSceneLoaderTest : public ::testing::Test {
  protected:
    TikoSceneLoaderTest() {
        // The builders are stored and run long after this loop, so each takes its own copy of the
        // name; a reference would dangle.
        for (std::string name : {"Menu", "Game"})
            app.Scenes().Register({name, [this, name](World& w) { BuildScene(w, name); }});
    }

    // Every scene carries the engine (only the first survives), a button in the middle of the
    // screen and a probe.
    void BuildScene(World& w, const std::string& name) {
        // A test may boot either scene first, so both bring an engine with the loader among its
        // systems.
        w.CreateRoot("Engine").AddComponent<VEngine>().m_systemTemplates = {LoaderTemplate()};
        auto& canvas = w.CreateRoot("Canvas");
        canvas.AddComponent<Platform::Canvas>();
        auto& button = canvas.CreateChild("Button");
        button.AddComponent<Platform::UIRect>().sizeDelta = {200, 100};
        button.AddComponent<Platform::Image>();
        button.AddComponent<Platform::Button>().OnClick += [this, name] {
            // Logged before onTap runs, so the click stands ahead of whatever the tap sets off.
            // onTap stays empty unless a test sets it, and calling an empty std::function would
            // throw.
            log.push_back("click:" + name);
            if (onTap) onTap();
        };
        w.CreateRoot("Probe").AddComponent<StartProbe>(log, name);
    }

    void Boot(const std::string& scene) {
        app.Scenes().LoadSceneNow(scene);
        // One subscription is enough for a whole test, since the engine outlives the scene it came
        // with. The handle is kept in the fixture because dropping it would end the subscription.
        changes = VEngine::Instance()->OnChangeScene += [this](const Velto::ChangeSceneEv& ev) {
            log.push_back("change:" + ev.SceneName() + "<" + ev.PrevScene());
        };
        app.Step(kDt);
        // Drops what booting itself wrote, such as the probe's entry for the first scene, so a
        // test sees only what it causes.
        log.clear();
    }

    TikoSceneLoader& Loader() { return *VEngine::Instance()->GetSystem<TikoSceneLoader>(); }
    float Alpha() { return Loader().canvasGroup->alpha; }
    bool CoverShown() { return Loader().GetNode().ActiveInHierarchy(); }
    std::string Scene() { return app.Scenes().ActiveScene().name; }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) app.Step(kDt);
    }
    // Frames until the cover is gone; -1 when it stays.
    int StepsUntilHidden(int limit = 200) {
        // Steps before it looks, so the result is at least 1 even if the cover was already hidden.
        // The limit of 200 frames is 6.25 s, far above the 34 frames of an empty batch.
        for (int i = 1; i <= limit; ++i) {
            app.Step(kDt);
            if (!CoverShown()) return i;
        }
        return -1;
    }
    void TapMiddle() {
        // Down and up share pointer 1 and one spot, which has to lie on the 200 x 100 button, so
        // that together they make a click.
        app.Events().PointerDown(1, {568, 320});
        app.Events().PointerUp(1, {568, 320});
    }

    App app;
    Log log;
    std::function<void()> onTap;
    // Declared after app and so destroyed before it, while the engine it is subscribed to still
    // exists.
    Velto::ScopedSubscription changes;
};

}  // namespace

TEST_F(TikoSceneLoaderTest, FadesInOverHalfASecondLoadsTheSceneThenFadesOutOverTheNewOne) {
    Boot("Menu");
    EXPECT_FALSE(CoverShown()) << "hidden until a scene change is asked for";

    Velto::VCoreExt::LoadScene(Loader(), "Game");
    EXPECT_TRUE(CoverShown());
    EXPECT_EQ(Alpha(), 0) << "no flash of the old alpha before the first fade step";

    // OutExpo over 16 frames, shown solid once past 0.9.
    struct Sample {
        int frame;
        float alpha;
    };
    std::vector<float> fadeIn;
    for (int i = 0; i < 16; ++i) {
        app.Step(kDt);
        fadeIn.push_back(Alpha());
        EXPECT_FALSE(Loader().Progress.Value().has_value())
            << "the batch waits for the cover, frame " << i + 1;
    }
    // The curve is 1 - 2^(-10t) with t = frame / 16. Frame 4 gives 1 - 2^(-2.5) = 0.8232; frame 6
    // would give about 0.926, which is past 0.9 and therefore reads 1.
    for (auto [frame, alpha] :
         {Sample{1, 0.3516f}, {2, 0.5796f}, {4, 0.8232f}, {5, 0.8851f}, {6, 1}, {16, 1}})
        EXPECT_NEAR(fadeIn[frame - 1], alpha, 1e-3f) << "fade-in frame " << frame;

    app.Step(kDt);  // the fade-in ends and hands the batch to the queue
    ASSERT_TRUE(Loader().Progress.Value().has_value());
    EXPECT_EQ(Loader().Progress.Value()->Max(), 1);

    while (!Loader().Progress.Value()->IsFull()) app.Step(kDt);
    EXPECT_EQ(Scene(), "Game") << "loaded at the end of the frame that ran the task";
    EXPECT_EQ(Alpha(), 1);

    // InExpo over 16 frames, counted from the frame that ran the task.
    std::vector<float> fadeOut{Alpha()};
    // The bound of 40 samples ends the loop when the cover never leaves, and the size check below
    // then fails instead of the test hanging.
    while (CoverShown() && fadeOut.size() < 40) {
        app.Step(kDt);
        fadeOut.push_back(Alpha());
    }
    // One sample from the frame that ran the task plus 16 steps, the last of which hid the cover.
    ASSERT_EQ(fadeOut.size(), 17u) << "hidden on the frame after the 16th";
    // The fade-out mirrors the fade-in: frame f matches fade-in frame 16 - f, so 11 pairs with 5
    // and 15 with 1.
    for (auto [frame, alpha] :
         {Sample{8, 1}, {11, 0.8851f}, {12, 0.8232f}, {14, 0.5796f}, {15, 0.3516f}, {16, 0}})
        EXPECT_NEAR(fadeOut[frame - 1], alpha, 1e-3f) << "fade-out frame " << frame;
}

TEST_F(TikoSceneLoaderTest, RunsTheActionThenRaisesOnChangeSceneBeforeTheNewSceneStartsBehindTheCover) {
    Boot("Menu");
    Velto::VCoreExt::LoadScene(Loader(), "Game", [this] {
        log.push_back(std::string("act:") + (CoverShown() && Alpha() == 1 ? "covered" : "visible"));
    });
    EXPECT_GT(StepsUntilHidden(), 0);
    // The order matters to game code: the action still runs in the old scene's time, listeners
    // hear of the change next, and the new components start last, with the cover solid throughout.
    EXPECT_EQ(log, (Log{"act:covered", "change:Game<Menu", "started:Game:covered"}));
}

TEST_F(TikoSceneLoaderTest, ALoadDuringTheFadeInReplacesTheWaitingBatchAndRestartsTheFade) {
    Boot("Menu");
    Velto::VCoreExt::LoadScene(Loader(), "Game", [this] { log.push_back("first"); });
    Steps(10);
    Velto::VCoreExt::LoadScene(Loader(), "Menu", [this] { log.push_back("second"); });
    EXPECT_EQ(Alpha(), 0);
    // Had the first fade gone on, the batch would have been handed over 7 frames after the second
    // call, on frame 17. Still waiting after 16 more shows that the count began again.
    Steps(16);
    EXPECT_FALSE(Loader().Progress.Value().has_value()) << "a whole new half second of fade-in";
    Steps(1);
    EXPECT_TRUE(Loader().Progress.Value().has_value());
    EXPECT_GT(StepsUntilHidden(), 0);
    // The first batch never ran, so the active scene was still Menu and the change goes from Menu
    // to Menu.
    EXPECT_EQ(log, (Log{"second", "change:Menu<Menu", "started:Menu:covered"}));
}

TEST_F(TikoSceneLoaderTest, ABatchGivenWhileBusyIsIgnoredAndTheCoverLeavesWithTheRunningOne) {
    Boot("Menu");
    Loader().Load({Task([this] { log.push_back("slow"); }, 2.0f)});
    // 17 frames bring the fade-in to its end and hand the batch over; the other 3 leave the slow
    // task pending in the queue.
    Steps(20);
    ASSERT_TRUE(Loader().IsBusy());
    Loader().Load({Task([this] { log.push_back("ignored"); })});
    EXPECT_EQ(Alpha(), 0) << "the cover fades in again";
    // A maximum of 1 shows that the second batch was not appended to the running one.
    EXPECT_EQ(Loader().Progress.Value()->Max(), 1);
    EXPECT_GT(StepsUntilHidden(), 0);
    // Another 100 frames, a little over 3 s, give the ignored task time to show up if it had
    // merely been queued.
    Steps(100);
    EXPECT_EQ(log, (Log{"slow"}));

    // Nothing is left stuck: the next change goes through.
    Velto::VCoreExt::LoadScene(Loader(), "Game");
    EXPECT_GT(StepsUntilHidden(), 0);
    EXPECT_EQ(Scene(), "Game");
}

TEST_F(TikoSceneLoaderTest, TheCoverTakesEveryTapWhileItIsUp) {
    Boot("Menu");
    TapMiddle();
    ASSERT_EQ(log, (Log{"click:Menu"})) << "the button is reachable without the cover";
    log.clear();

    Velto::VCoreExt::LoadScene(Loader(), "Game");
    Steps(2);
    ASSERT_LT(Alpha(), 0.9f);
    TapMiddle();  // still faint, but already in the way
    while (Scene() != "Game") app.Step(kDt);
    // Counted from the frame that ran the task, this is fade-out frame 13, where alpha is about
    // 0.73: the cover is see-through, yet still there until frame 17.
    Steps(12);
    ASSERT_TRUE(CoverShown());
    ASSERT_LT(Alpha(), 0.9f);
    TapMiddle();  // fading out over the new scene
    ASSERT_GT(StepsUntilHidden(), 0);
    TapMiddle();
    // Of the three taps after the load was asked for, just the last one, made once the cover had
    // gone, reaches a button.
    EXPECT_EQ(log, (Log{"change:Game<Menu", "started:Game:covered", "click:Game"}));
}

TEST_F(TikoSceneLoaderTest, RestartingGameFromGameBuildsAFreshSceneEachTime) {
    Boot("Game");
    // The callback lives in the fixture, not in the scene, so the button of each rebuilt scene
    // restarts the game too.
    onTap = [this] { Velto::VCoreExt::RestartScene(Loader()); };
    for (int round = 0; round < 2; ++round) {
        TapMiddle();
        ASSERT_GT(StepsUntilHidden(), 0) << "round " << round;
    }
    EXPECT_EQ(log, (Log{"click:Game", "change:Game<Game", "started:Game:covered", "click:Game",
                        "change:Game<Game", "started:Game:covered"}));
    EXPECT_EQ(VEngine::Instance()->PrevSceneName(), "Game");
    EXPECT_EQ(VEngine::Instance()->CurSceneName(), "Game");
    EXPECT_EQ(app.GetWorld().FindComponents<StartProbe>().size(), 1u) << "the old scene is gone";
}

TEST_F(TikoSceneLoaderTest, AnEmptyBatchStillTakesTheCoverAway) {
    Boot("Menu");
    Loader().Load({});
    // Each half takes 17 frames: 16 of fading and one more that ends it, by handing over the batch
    // or by hiding the cover.
    EXPECT_EQ(StepsUntilHidden(), 17 + 17) << "a full fade in, then a full fade out";
    TapMiddle();
    EXPECT_EQ(log, (Log{"click:Menu"}));
}
