/*
 * Checks the timing of a speech bubble that slides in, stays for two seconds and slides out again.
 * The fixture builds a canvas with the bubble at its hidden position and steps one frame, so each
 * test starts from a hidden bubble. Tests call Show with a text and a callback, step counted
 * frames and follow the bubble's height, its showing state and how often the callback ran.
 */
#include "icecream/ZeliGameTalkingPanda.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/SceneStarter.h"
#include "core/VEngine.h"
#include "food/TikoFoodGameController.h"
#include "icecream/ZeliSystem.h"
#include "input/VParticlePool.h"
#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "support/ScratchFolder.h"

namespace {

using Platform::Node;
using Tiko::IceCream::ZeliGameTalkingPanda;

/// Exact in binary: the 0.5 s slides take four frames, the 2 s stay sixteen.
constexpr float kDt = 0.125f;
constexpr float kHiddenY = -400;

/// A game scene whose controller drives the panda's bubble, placed at its hidden position.
class ZeliGameTalkingPandaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Platform::Log::SetEcho(false);
        app = std::make_unique<Platform::App>(Platform::AppSettings{.dataDir = data.Path()});
        app->Scenes().Register(
            {"Game", [](Platform::World& w) {
                 auto& engine = w.CreateRoot("Engine").AddComponent<Velto::VEngine>();
                 engine.m_systemTemplates = {
                     {"Game", [](Node& n) { n.AddComponent<Tiko::IceCream::ZeliSystem>(); }}};
                 auto& particles = w.CreateRoot("Particles");
                 particles.AddComponent<Velto::TwoDee::VParticlePool>();
                 auto& canvas = w.CreateRoot("Canvas");
                 canvas.AddComponent<Platform::Canvas>();
                 canvas.AddComponent<Platform::CanvasScaler>();
                 auto& bubble = canvas.CreateChild("Bubble");
                 // The height given here is the hidden position the bubble must come back to; the
                 // shown height is 0.
                 bubble.AddComponent<Platform::UIRect>().SetAnchoredPosition({120, kHiddenY});
                 auto& panda = bubble.AddComponent<ZeliGameTalkingPanda>();
                 auto& text = bubble.CreateChild("Text");
                 text.AddComponent<Platform::UIRect>();
                 panda.txtDialog = &text.AddComponent<Platform::Text>();
                 auto& controller = w.CreateRoot("Controller");
                 controller.AddComponent<Tiko::Food::TikoFoodGameController>().rootObjects = {canvas.Ref()};
                 auto& starter = w.CreateRoot("Starter").AddComponent<Velto::SceneStarter>();
                 starter.m_sceneControllerObjs = {particles.Ref(), controller.Ref()};
             }});
        app->Scenes().LoadSceneNow("Game");
        app->Step(kDt);
    }
    void TearDown() override {
        // Destroys the scene while the scratch data folder still exists.
        app.reset();
        Platform::Log::SetEcho(true);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app->Step(kDt);
    }
    ZeliGameTalkingPanda& Panda() const {
        return *app->GetWorld().Find("Canvas/Bubble")->GetComponent<ZeliGameTalkingPanda>();
    }
    // Reads the anchored height, the same value the fixture placed, so it compares directly with
    // kHiddenY and 0.
    float Y() const { return Panda().GetNode().Rect()->AnchoredPosition().y; }

    TestSupport::ScratchFolder data;
    std::unique_ptr<Platform::App> app;
};

TEST_F(ZeliGameTalkingPandaTest, StartsHiddenAtItsPlacedPosition) {
    EXPECT_FALSE(Panda().IsShowing());
    EXPECT_FLOAT_EQ(Y(), kHiddenY);
}

TEST_F(ZeliGameTalkingPandaTest, SlidesInStaysTwoSecondsAndSlidesOut) {
    int done = 0;
    Panda().Show("Pick a flavour!", [&] { ++done; });
    EXPECT_TRUE(Panda().IsShowing());
    EXPECT_EQ(Panda().txtDialog->text, "Pick a flavour!");

    // Two of the four slide frames, so the bubble must be exactly half way, at -200.
    Step(2);
    EXPECT_FLOAT_EQ(Y(), kHiddenY / 2) << "half way in after 0.25 s";
    Step(2);
    EXPECT_FLOAT_EQ(Y(), 0);

    // Two seconds in place; then the slide out, which begins on the frames after the wait.
    Step(16);
    EXPECT_FLOAT_EQ(Y(), 0);
    EXPECT_TRUE(Panda().IsShowing());
    EXPECT_EQ(done, 0);
    // Frame 25 since Show: 4 in and 16 of waiting are over and the slide out is under way, so only
    // a range is checked and the callback must still be waiting.
    Step(5);
    EXPECT_LT(Y(), 0);
    EXPECT_GT(Y(), kHiddenY);
    EXPECT_EQ(done, 0);
    Step(2);
    EXPECT_FLOAT_EQ(Y(), kHiddenY);
    EXPECT_FALSE(Panda().IsShowing());
    EXPECT_EQ(done, 1);

    // Five more seconds, longer than the 27 frames the whole run took, would reveal a bubble that
    // came back or a callback that ran twice.
    Step(40);
    EXPECT_EQ(done, 1);
}

TEST_F(ZeliGameTalkingPandaTest, ARequestWhileTheBubbleIsUpIsDropped) {
    int first = 0, second = 0;
    Panda().Show("Pick a flavour!", [&] { ++first; });
    // Four frames of sliding and six of the sixteen waiting frames, so the second request arrives
    // while the bubble rests in view.
    Step(10);
    Panda().Show("Tap to eat it!", [&] { ++second; });
    EXPECT_EQ(Panda().txtDialog->text, "Pick a flavour!");
    Step(40);
    EXPECT_EQ(first, 1);
    // The dropped request is not kept for later: its callback has not run even though the first
    // one finished long ago.
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(Panda().IsShowing());

    // Once hidden, the next request is heard.
    Panda().Show("Tap to eat it!", [&] { ++second; });
    EXPECT_EQ(Panda().txtDialog->text, "Tap to eat it!");
    // 40 frames cover the full 27-frame run, so the accepted request has finished and called back.
    Step(40);
    EXPECT_EQ(second, 1);
}

}  // namespace
