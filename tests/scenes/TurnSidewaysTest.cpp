#include <gtest/gtest.h>

#include <string>

#include "core/VEngine.h"
#include "locale/TikoSettings.h"
#include "platform/App.h"
#include "platform/ui/Graphic.h"
#include "scenes/SceneRig.h"
#include "shell/TikoTurnSideways.h"

namespace {

using Platform::Vec2;

/// The real scenes on a screen that stands upright, as a phone held the wrong way or a window
/// dragged tall.
class TurnSideways : public SceneTest::SceneRig {
  protected:
    TurnSideways() { Reopen(640, 1136, 160); }

    Tiko::TikoTurnSideways& Prompt() const { return *Find<Tiko::TikoTurnSideways>(true); }
    std::string Sentence() const { return Named("Sentence").GetComponent<Platform::Text>()->text; }
    const std::string& SceneName() const { return app->Scenes().ActiveScene().name; }
    Vec2 MakeEntry() const { return ScreenOf(Named("BtnMake")); }
};

}  // namespace

TEST_F(TurnSideways, AnUprightScreenHoldsTheGameUnderThePromptUntilItTurnsLandscape) {
    Load("Menu");
    ASSERT_TRUE(Prompt().IsShowing());
    EXPECT_EQ(Sentence(), "Turn me sideways to play!");

    // Held: the entries do not fly in, and a tap where one would be opens nothing.
    const Vec2 before = MakeEntry();
    Frames(120);
    EXPECT_EQ(MakeEntry(), before) << "the menu must wait, not play on under the prompt";
    TapAt({320, 568});
    Frames(100);
    EXPECT_EQ(SceneName(), "Menu");

    // A window resized to landscape carries on: the prompt goes and the menu plays.
    app->SetScreen(1136, 640, 160);
    EXPECT_FALSE(Prompt().IsShowing());
    Frames(64);
    EXPECT_NE(MakeEntry(), before) << "the entries fly in once the screen is landscape";
    Tap(Named("BtnMake"));
    Frames(96);
    EXPECT_EQ(SceneName(), "Game");

    // Turned upright again in the middle of the game: asked again, in the chosen language.
    Velto::VEngine::Instance()->GetSystem<Tiko::TikoSettings>()->SetLanguage("pl");
    app->SetScreen(1080, 2340, 420);
    EXPECT_TRUE(Prompt().IsShowing());
    EXPECT_EQ(Sentence(), "Obróć mnie bokiem, żeby grać!");
    app->SetScreen(2340, 1080, 420);
    EXPECT_FALSE(Prompt().IsShowing());
}

TEST_F(TurnSideways, AFingerOnTheScreenWhileItTurnsUprightLetsGoOfWhatItPressed) {
    app->SetScreen(1136, 640, 160);
    Load("Menu", 64);
    app->QueuePointerDown(0, ScreenOf(Named("BtnMake")));
    Frames(1);
    app->SetScreen(640, 1136, 160);
    app->QueuePointerUp(0, {320, 568});
    Frames(4);
    app->SetScreen(1136, 640, 160);
    Frames(100);
    EXPECT_EQ(SceneName(), "Menu") << "the press was cancelled when the screen turned";
}
