/*
 * Plays short scripts through Bot::Player against the fixture's scene and checks what the player
 * did to it. In the hand-written loops a frame has a fixed order: BeforeFrame lets the player act,
 * app->Step advances the game by kDt, and TakeShot then hands over a picture name if one is due.
 * The other player tests mostly leave that loop to Play and judge timing by the frame count it
 * returns. Outcomes are read from state the fixture shares with the scene, such as clicks, label,
 * button, box and panel. As kDt is a sixteenth of a second, limits in seconds turn into whole
 * numbers of frames.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "bot/BotRig.h"
#include "bot/Hands.h"
#include "bot/Stages.h"

namespace {

using Platform::Vec2;

// Googletest takes the suite name from the fixture class, so this empty subclass lists the tests
// as Stages while the scene itself comes from BotScene.
class Stages : public BotRig::BotScene {};

TEST_F(Stages, AStageTapsTheButtonItSeesAndKeepsItsPicture) {
    // C++ wants designated initializers in the order the members are declared, so a field added to
    // a stage here has to keep its place among the others.
    Bot::Player player(*app, {{.name = "tap",
                               .ready = Bot::Settled("Canvas/Button"),
                               .act = Bot::TapOn("Canvas/Button"),
                               .done = Bot::Reads("Canvas/Label", "1"),
                               .shot = "tapped"}});
    std::vector<std::string> shots;
    // The loop is written out so that TakeShot can be asked after every step. The bound of 60
    // frames, 3.75 seconds of play, ends the test if the player never finishes.
    for (int i = 0; i < 60 && !player.Finished(); ++i) {
        player.BeforeFrame();
        app->Step(BotRig::kDt);
        if (auto s = player.TakeShot()) shots.push_back(*s);
    }
    EXPECT_TRUE(player.Finished());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(shots, std::vector<std::string>{"01-tapped.png"});
}

TEST_F(Stages, ARepeatingStageGoesRoundUntilItsEndShowsAndNumbersItsPictures) {
    auto before = std::make_shared<std::string>();
    // The stage has until instead of done: each tap raises the label by one, and the rounds stop
    // when it reads 3, which is why three clicks are expected.
    Bot::Player player(*app, {{.name = "count",
                               .ready = Bot::Shows("Canvas/Button"),
                               .act = Bot::TapOn("Canvas/Button"),
                               .until = Bot::Reads("Canvas/Label", "3"),
                               .shot = "count"},
                              {.name = "after", .shot = "after"}});
    std::vector<std::string> shots;
    for (int i = 0; i < 60 && !player.Finished(); ++i) {
        player.BeforeFrame();
        app->Step(BotRig::kDt);
        if (auto s = player.TakeShot()) shots.push_back(*s);
    }
    EXPECT_TRUE(player.Finished());
    EXPECT_EQ(clicks, 3);
    // The leading number counts pictures, not stages: three rounds of the first stage use up 01 to
    // 03, so the next stage gets 04. The number at the end is the round.
    EXPECT_EQ(shots, (std::vector<std::string>{"01-count-1.png", "02-count-2.png", "03-count-3.png",
                                               "04-after.png"}));
}

TEST_F(Stages, AStageThatWillNotComeIsPassedOverWithoutGesturesOrPicture) {
    // Box is showing in the scene from the start, so the unless condition holds and the stage is
    // dropped although its button is ready to be tapped.
    Bot::Player player(*app, {{.name = "skipped",
                               .ready = Bot::Shows("Canvas/Button"),
                               .act = Bot::TapOn("Canvas/Button"),
                               .unless = Bot::Shows("Box"),
                               .shot = "skipped"},
                              {.name = "after", .shot = "after"}});
    std::vector<std::string> shots;
    for (int i = 0; i < 60 && !player.Finished(); ++i) {
        player.BeforeFrame();
        app->Step(BotRig::kDt);
        if (auto s = player.TakeShot()) shots.push_back(*s);
    }
    EXPECT_TRUE(player.Finished());
    EXPECT_EQ(clicks, 0);
    // A skipped stage uses up no picture number, so the stage after it still starts at 01.
    EXPECT_EQ(shots, std::vector<std::string>{"01-after.png"});
}

TEST_F(Stages, AGestureThatMissesIsTriedAgain) {
    // The first try taps beside the button; the second, on it.
    auto tries = std::make_shared<int>(0);
    // The lambda holds the counter through a shared pointer, so the test and any copy of the
    // lambda kept by the stage count in the same place. With retryAfter at 0.5, a try is given 8
    // frames to change the label before the next one.
    Bot::Player player(*app, {{.name = "retry",
                               .act =
                                   [tries](const Bot::Sight& s, Bot::Hands& hands) {
                                       // The position is dereferenced unchecked: this relies on
                                       // the button being in the scene, since the stage has no
                                       // ready condition that would wait for it.
                                       const Vec2 at = *s.ScreenOf("Canvas/Button");
                                       hands.Play(Bot::Gesture::Tap(++*tries == 1 ? at + Vec2{300, 0} : at));
                                   },
                               .done = Bot::Reads("Canvas/Label", "1"),
                               .retryAfter = 0.5f}});
    Play(player);
    EXPECT_TRUE(player.Finished());
    EXPECT_EQ(*tries, 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Stages, AStageThatNeverCompletesFailsWithItsNameAndWhatItWaitedFor) {
    // Box already shows, so the first stage completes and the failure has to name the second one.
    // A message tied to the start of the script would be caught here.
    Bot::Player player(*app, {{.name = "first", .done = Bot::Shows("Box")},
                              {.name = "stuck", .ready = Bot::Shows("Nowhere"), .timeLimit = 2}});
    const int frames = Play(player);
    // The checks on the failure text mean something only after a failure, so the test stops here
    // without one.
    ASSERT_TRUE(player.Failed());
    EXPECT_FALSE(player.Finished());
    EXPECT_EQ(player.CurrentStage(), "stuck");
    EXPECT_NE(player.Failure().find("stage 'stuck'"), std::string::npos) << player.Failure();
    EXPECT_NE(player.Failure().find("Nowhere shows"), std::string::npos) << player.Failure();
    // Two seconds of play, not of the machine's clock.
    EXPECT_EQ(frames, 2 * 16 + 2);
}

TEST_F(Stages, AStageWhoseRoundsNeverReachTheirEndGivesUpWithinItsBound) {
    // Every round completes (the label changes), but the label never reads what the stage goes round
    // for: the stage's own bound ends it, where no round's limit would.
    Bot::Player player(*app, {{.name = "forever",
                               .ready = Bot::Shows("Canvas/Button"),
                               .act = Bot::TapOn("Canvas/Button"),
                               .until = Bot::Reads("Canvas/Label", "never"),
                               .timeLimit = 2,
                               .roundsLimit = 5}});
    // The run is expected to last five seconds although timeLimit is 2: that limit applies to a
    // single round and starts afresh with the next, while roundsLimit covers all the rounds
    // together.
    const int frames = Play(player, 5000);
    ASSERT_TRUE(player.Failed());
    EXPECT_EQ(player.CurrentStage(), "forever");
    EXPECT_GT(clicks, 3) << "the rounds did complete";
    EXPECT_NE(player.Failure().find("stage 'forever' went round"), std::string::npos) << player.Failure();
    EXPECT_NE(player.Failure().find("Canvas/Label reads \"never\""), std::string::npos) << player.Failure();
    // Five seconds of play, with the frame that goes past them.
    EXPECT_EQ(frames, 5 * 16 + 1);
}

TEST_F(Stages, AGameHeldForAnUprightScreenFailsItsStageAndSaysWhy) {
    // The screen is made taller than wide. The button still shows, so the stage gets as far as
    // tapping, but the taps are not delivered and the label stays short of 1 until the time limit.
    app->SetScreen(640, 1136, 160);
    Bot::Player player(*app, {{.name = "tap",
                               .ready = Bot::Shows("Canvas/Button"),
                               .act = Bot::TapOn("Canvas/Button"),
                               .done = Bot::Reads("Canvas/Label", "1"),
                               .timeLimit = 2}});
    Play(player);
    ASSERT_TRUE(player.Failed());
    EXPECT_EQ(clicks, 0) << "no touch reaches a game held upright";
    EXPECT_NE(player.Failure().find("stage 'tap'"), std::string::npos) << player.Failure();
    EXPECT_NE(player.Failure().find("the screen stands upright"), std::string::npos) << player.Failure();
}

TEST_F(Stages, AFailedStageLiftsTheFingersItHadDown) {
    std::vector<Platform::RecordedPointer> events;
    // The subscription is declared after the vector it writes to and so is destroyed before it;
    // the callback cannot run on a vector that is gone.
    Platform::ScopedSubscription seen = app->OnPointerDelivered +=
        [&](const Platform::RecordedPointer& e) { events.push_back(e); };
    Bot::Player player(*app, {{.name = "hold",
                               .act =
                                   [](const Bot::Sight&, Bot::Hands& hands) {
                                       // A hold of 60 far outlasts the time limit of 1, so the
                                       // stage is bound to fail while the finger is still down.
                                       hands.Play(Bot::Gesture::Hold({10, 10}, 60));
                                   },
                               .timeLimit = 1}});
    Play(player);
    // Events are recorded on delivery, so one more step is played after the failure to let the
    // release arrive before the list is read.
    app->Step(BotRig::kDt);
    ASSERT_TRUE(player.Failed());
    // The stage has no done condition, yet it does not complete at once: a stage also waits for
    // the gestures it started.
    EXPECT_NE(player.Failure().find("its gestures to end"), std::string::npos) << player.Failure();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().action, Platform::PointerAction::Up);
}

TEST_F(Stages, SettledWaitsUntilTheNodeHasStoppedMoving) {
    // The condition is tried without a player. The sight has to be advanced by hand, as that is
    // how it learns that time has passed between two looks at the node.
    Bot::Sight sight(app->GetWorld());
    const Bot::Condition settled = Bot::Settled("Box", 0.25f);
    // Moving every frame: never settled.
    for (int i = 0; i < 10; ++i) {
        box->SetPosition({static_cast<float>(i) * 0.1f, 0, 0});
        sight.Advance(BotRig::kDt);
        EXPECT_FALSE(settled(sight)) << i;
    }
    // Counts the frames from the last move to the first true answer. At a sixteenth each, 4 frames
    // make the 0.25 seconds asked for; the bound of 20 ends the loop if the node never settles.
    int still = 0;
    while (!settled(sight) && still < 20) {
        sight.Advance(BotRig::kDt);
        ++still;
    }
    EXPECT_EQ(still, 4) << "a quarter second of sixteenths";
    box->SetPosition({-20, 0, 0});
    EXPECT_FALSE(settled(sight)) << "off the screen";
}

TEST_F(Stages, APanelLeftOpenIsClosedThroughItsButtonBeforeTheStagePlays) {
    // The panel covers the button, so Landed on the button cannot hold until the overlay rule has
    // closed the panel.
    panel->SetActive(true);
    Bot::Script script{.stages = {{.name = "tap",
                                   .ready = Bot::Landed("Canvas/Button"),
                                   .act = Bot::TapOn("Canvas/Button"),
                                   .done = Bot::Reads("Canvas/Label", "1")}},
                       .overlays = {{.name = "panel",
                                     .open = Bot::Shows("Cover/Panel"),
                                     .ready = Bot::Landed("Cover/Panel/BtnClose"),
                                     .close = Bot::TapOn("Cover/Panel/BtnClose")}}};
    Bot::Player player(*app, std::move(script));
    Play(player);
    EXPECT_TRUE(player.Finished()) << player.Failure();
    EXPECT_FALSE(panel->ActiveSelf());
    // The tap that closes the panel goes to the panel's own button and must not be counted as a
    // click on the one below.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(player.Closed(), 1);
}

TEST_F(Stages, APanelTheStageKeepsIsLeftOpen) {
    panel->SetActive(true);
    Bot::Script script{
        .stages = {{.name = "look", .done = Bot::Settled("Cover/Panel", 0.5f), .keeps = {"panel"}}},
        .overlays = {{.name = "panel",
                      .open = Bot::Shows("Cover/Panel"),
                      .ready = Bot::Landed("Cover/Panel/BtnClose"),
                      .close = Bot::TapOn("Cover/Panel/BtnClose")}}};
    Bot::Player player(*app, std::move(script));
    Play(player);
    EXPECT_TRUE(player.Finished()) << player.Failure();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(player.Closed(), 0);
}

TEST_F(Stages, AButtonIsTappedOnlyOnceItHasStoppedAndNothingCoversIt) {
    std::vector<Platform::RecordedPointer> downs;
    Platform::ScopedSubscription seen = app->OnPointerDelivered += [&](const Platform::RecordedPointer& e) {
        if (e.action == Platform::PointerAction::Down) downs.push_back(e);
    };
    // The button slides in for a while, under the panel, which goes after a while; frames of a
    // sixteenth of a second.
    struct Case {
        // slide is the number of frames during which the button moves, covered the frame at which
        // the panel goes. The cases let the slide end last, the cover go last, and both end
        // together.
        int slide, covered;
    } cases[] = {{16, 4}, {0, 16}, {8, 8}};
    for (const Case& c : cases) {
        // The cases share one scene and one subscription, so traces of the previous case are
        // removed. A label still reading 1 would fulfil the done condition before any tap.
        downs.clear();
        clicks = 0;
        label->text = "0";
        Bot::Player player(*app, {{.name = "tap",
                                   .ready = Bot::Landed("Canvas/Button"),
                                   .act = Bot::TapOn("Canvas/Button"),
                                   .done = Bot::Reads("Canvas/Label", "1")}});
        panel->SetActive(true);
        // Both marks are app frame numbers, comparable with the frame stored in an event. A button
        // that never slides counts as stopped from the start of its case, because a new player has
        // yet to watch it stand still.
        long stopped = app->FrameCount(), uncovered = 0;
        for (int frame = 0; frame < 200 && !player.Finished() && !player.Failed(); ++frame) {
            if (frame < c.slide) {
                button->Rect()->SetAnchoredPosition({-300 + 10.0f * static_cast<float>(frame), 100});
                stopped = app->FrameCount();
            }
            // The panel is switched off before BeforeFrame, so the player can already see the
            // button uncovered in this very frame.
            if (frame == c.covered) {
                panel->SetActive(false);
                uncovered = app->FrameCount();
            }
            player.BeforeFrame();
            app->Step(BotRig::kDt);
        }
        ASSERT_TRUE(player.Finished()) << player.Failure();
        EXPECT_EQ(clicks, 1) << c.slide << ", " << c.covered;
        ASSERT_EQ(downs.size(), 1u) << c.slide << ", " << c.covered;
        // A quarter second in place and uncovered, then the press.
        EXPECT_GE(downs[0].frame, std::max(stopped + 4, uncovered)) << c.slide << ", " << c.covered;
        // With F as the case's first frame: sliding for 16 frames ends at F+15, so the press falls
        // in F+19 to F+21; uncovering at F+16 gives F+16 to F+18; for 8 and 8 the slide ends at
        // F+7 and the press falls in F+11 to F+13.
        EXPECT_LE(downs[0].frame, std::max(stopped + 4, uncovered) + 2) << c.slide << ", " << c.covered;
    }
}

TEST_F(Stages, AStagePlayedBySomeoneElseIsGivenUpForALaterOneOfItsPlaceThatShows) {
    // Both stages belong to the place Bot. The first can never become ready, while the second can,
    // so the player jumps ahead to it instead of failing on the first.
    Bot::Player player(*app, {{.name = "gone", .ready = Bot::Shows("Nowhere"), .place = "Bot"},
                              {.name = "tap",
                               .ready = Bot::Landed("Canvas/Button"),
                               .act = Bot::TapOn("Canvas/Button"),
                               .done = Bot::Reads("Canvas/Label", "1"),
                               .place = "Bot"}});
    const int frames = Play(player);
    EXPECT_TRUE(player.Finished()) << player.Failure();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(player.Jumps(), 1);
    // It waited a few seconds for the first, not its time limit.
    EXPECT_LT(frames, 4 * 16);
}

TEST_F(Stages, TheBotGoesOnFromTheStagesOfThePlaceShowing) {
    // Two stages of another place stand before the one that can be played. They are passed over in
    // a single jump, so Jumps is 1 and not 2.
    Bot::Player player(
        *app, {{.name = "elsewhere", .ready = Bot::Shows("Nowhere"), .place = "Elsewhere", .game = 1},
               {.name = "further", .ready = Bot::Shows("Nowhere"), .place = "Elsewhere", .game = 1},
               {.name = "here",
                .ready = Bot::Landed("Canvas/Button"),
                .act = Bot::TapOn("Canvas/Button"),
                .done = Bot::Reads("Canvas/Label", "1"),
                .place = "Bot",
                .game = 1}});
    const int frames = Play(player);
    EXPECT_TRUE(player.Finished()) << player.Failure();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(player.Jumps(), 1);
    // Under two seconds, half of what the wait within one place is allowed above: stages of a
    // place that is not showing are given up sooner.
    EXPECT_LT(frames, 2 * 16);
}

}  // namespace
