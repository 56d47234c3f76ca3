/*
 * Steps the intro scene at 60 frames a second and checks when each logo half appears and when the
 * next scene takes over. A second case gives the intro no scene to go to, and a third, apart from
 * the intro, checks that the loading screen builds its object once. The fixture's scene builder
 * fills in the sprite pointers, so they are usable only after the boot in its constructor.
 */
#include <gtest/gtest.h>

#include "core/VEngine.h"
#include "platform/App.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "shell/TikoIntroController.h"
#include "shell/TikoLoading.h"
#include "shell/TikoLoadingObject.h"

using Platform::App;
using Platform::Node;
using Platform::SpriteRenderer;
using Platform::Vec3;
using Platform::World;

namespace {

class TikoIntroTest : public ::testing::Test {
  protected:
    TikoIntroTest() {
        // The builder captures the fixture to hand out the two renderers. The halves are placed at
        // x -0.5 and 0.5 with y 1, the resting places that the reveal must return them to.
        app.Scenes().Register({"Intro", [this](World& w) {
                                   auto& a = w.CreateRoot("logo_left");
                                   a.SetPosition({-0.5f, 1, 0});
                                   left = &a.AddComponent<SpriteRenderer>();
                                   auto& b = w.CreateRoot("logo_right");
                                   b.SetPosition({0.5f, 1, 0});
                                   right = &b.AddComponent<SpriteRenderer>();
                                   auto& c = w.CreateRoot("intro").AddComponent<Tiko::TikoIntroController>();
                                   c.srLogoPartA = left;
                                   c.srLogoPartB = right;
                                   c.audioSource =
                                       &w.CreateRoot("jingle").AddComponent<Platform::AudioSource>();
                               }});
        app.Scenes().Register({"Menu", [](World& w) { w.CreateRoot("menu"); }});
        app.Boot();
    }

    // Steps until the next scene is active; returns the seconds it took.
    float RunUntilMenu(float limit = 10) {
        float t = 0;
        // The limit ends the loop if the menu never comes; the returned time is then about 10
        // seconds and fails the caller's check.
        while (app.Scenes().ActiveScene().name != "Menu" && t < limit) {
            app.Step(dt);
            t += dt;
        }
        return t;
    }

    const float dt = 1.0f / 60;
    App app;
    SpriteRenderer* left = nullptr;
    SpriteRenderer* right = nullptr;
};

}  // namespace

TEST_F(TikoIntroTest, RevealsTheHalvesInTurnAndLoadsTheNextSceneAfterAboutTwoAndAHalfSeconds) {
    float t = 0;
    // Takes a time since the start, not a duration: t carries over between calls, so going from
    // 0.45 to 0.8 runs only the steps in between.
    auto stepTo = [&](float until) {
        for (; t < until; t += dt) app.Step(dt);
    };
    stepTo(0.45f);
    EXPECT_EQ(left->color.a, 0) << "both halves wait hidden first";
    stepTo(0.8f);
    // The left half is on its way, partly visible and still below y 1, while the right one has not
    // begun.
    EXPECT_GT(left->color.a, 0);
    EXPECT_LT(left->GetNode().Position().y, 1) << "rising from below its place";
    EXPECT_EQ(right->color.a, 0);
    stepTo(1.3f);
    // The left half has settled exactly at its place, and the right one has started before 1.3
    // seconds are up.
    EXPECT_FLOAT_EQ(left->color.a, 1);
    EXPECT_NEAR(left->GetNode().Position().x, -0.5f, 1e-5f);
    EXPECT_NEAR(left->GetNode().Position().y, 1, 1e-5f);
    EXPECT_GT(right->color.a, 0);
    stepTo(1.8f);
    EXPECT_FLOAT_EQ(right->color.a, 1);
    EXPECT_NEAR(right->GetNode().Position().y, 1, 1e-5f);
    // RunUntilMenu counts from zero, so the time already stepped is added. The tolerance of 0.1 is
    // six frames at this rate.
    const float total = t + RunUntilMenu();
    EXPECT_NEAR(total, 2.5f, 0.1f);
}

TEST_F(TikoIntroTest, StaysOnItsLastFrameWhenThereIsNoNextScene) {
    Platform::App lonely;
    SpriteRenderer* sr = nullptr;
    // Only the first half is set; the second half and the sound keep their defaults, so the
    // controller has to run without being given them.
    lonely.Scenes().Register({"Intro", [&](World& w) {
                                  auto& c = w.CreateRoot("intro").AddComponent<Tiko::TikoIntroController>();
                                  sr = &w.CreateRoot("logo").AddComponent<SpriteRenderer>();
                                  c.srLogoPartA = sr;
                              }});
    lonely.Boot();
    // 300 steps are five seconds, twice the time in which the full intro moves on.
    for (int i = 0; i < 300; ++i) lonely.Step(dt);
    EXPECT_EQ(lonely.Scenes().ActiveScene().name, "Intro");
    EXPECT_FLOAT_EQ(sr->color.a, 1);
}

TEST(TikoLoading, MakesOneLoadingObjectAndReusesItAfterAHide) {
    App app;
    int built = 0;
    auto frame = std::make_shared<Platform::Sprite>();
    frame->name = "frame";
    auto& loading = app.GetWorld().CreateRoot("Loading").AddComponent<Tiko::TikoLoading>();
    // The builder counts its own runs, which shows whether an object was made or reused.
    loading.loadingObjectTemplate = {"LoadingObject", [&](Node& n) {
                                         ++built;
                                         auto& obj = n.AddComponent<Tiko::TikoLoadingObject>();
                                         obj.imgActor =
                                             &n.CreateChild("actor").AddComponent<Platform::Image>();
                                         obj.animData.id = "floss";
                                         obj.animData.sprites = {frame};
                                         obj.animData.loop = -1;
                                     }};
    loading.Show(true);
    // Showing what is already shown must not build a second object.
    loading.Show(true);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(loading.GetNode().ActiveSelf());
    // A step lets the animation put its frame on the image, which is given no sprite when it is
    // built.
    app.Step(0.1f);
    auto* img = loading.GetNode().Find("LoadingObject/actor")->GetComponent<Platform::Image>();
    EXPECT_EQ(img->sprite, frame) << "the animation shows its frames on the image";
    loading.Show(false);
    EXPECT_FALSE(loading.GetNode().ActiveSelf());
    // The count stays at one, so hiding kept the object for the next showing.
    loading.Show(true);
    EXPECT_EQ(built, 1);
}
