#include <string>
#include <vector>

#include "bot/BotRig.h"
#include "bot/Hands.h"
#include "bot/Stages.h"

namespace {

using Platform::Vec2;

class Stages : public BotRig::BotScene {};

TEST_F(Stages, AStageTapsTheButtonItSeesAndKeepsItsPicture) {
    Bot::Player player(*app, {{.name = "tap",
                               .ready = Bot::Settled("Canvas/Button"),
                               .act = Bot::TapOn("Canvas/Button"),
                               .done = Bot::Reads("Canvas/Label", "1"),
                               .shot = "tapped"}});
    std::vector<std::string> shots;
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
    EXPECT_EQ(shots, (std::vector<std::string>{"01-count-1.png", "02-count-2.png", "03-count-3.png",
                                               "04-after.png"}));
}

TEST_F(Stages, AStageThatWillNotComeIsPassedOverWithoutGesturesOrPicture) {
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
    EXPECT_EQ(shots, std::vector<std::string>{"01-after.png"});
}

TEST_F(Stages, AGestureThatMissesIsTriedAgain) {
    // The first try taps beside the button; the second, on it.
    auto tries = std::make_shared<int>(0);
    Bot::Player player(*app, {{.name = "retry",
                               .act =
                                   [tries](const Bot::Sight& s, Bot::Hands& hands) {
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
    Bot::Player player(*app, {{.name = "first", .done = Bot::Shows("Box")},
                              {.name = "stuck", .ready = Bot::Shows("Nowhere"), .timeLimit = 2}});
    const int frames = Play(player);
    ASSERT_TRUE(player.Failed());
    EXPECT_FALSE(player.Finished());
    EXPECT_EQ(player.CurrentStage(), "stuck");
    EXPECT_NE(player.Failure().find("stage 'stuck'"), std::string::npos) << player.Failure();
    EXPECT_NE(player.Failure().find("Nowhere shows"), std::string::npos) << player.Failure();
    // Two seconds of play, not of the machine's clock.
    EXPECT_EQ(frames, 2 * 16 + 2);
}

TEST_F(Stages, AFailedStageLiftsTheFingersItHadDown) {
    std::vector<Platform::RecordedPointer> events;
    Platform::ScopedSubscription seen = app->OnPointerDelivered +=
        [&](const Platform::RecordedPointer& e) { events.push_back(e); };
    Bot::Player player(*app, {{.name = "hold",
                               .act =
                                   [](const Bot::Sight&, Bot::Hands& hands) {
                                       hands.Play(Bot::Gesture::Hold({10, 10}, 60));
                                   },
                               .timeLimit = 1}});
    Play(player);
    app->Step(BotRig::kDt);
    ASSERT_TRUE(player.Failed());
    EXPECT_NE(player.Failure().find("its gestures to end"), std::string::npos) << player.Failure();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().action, Platform::PointerAction::Up);
}

TEST_F(Stages, SettledWaitsUntilTheNodeHasStoppedMoving) {
    Bot::Sight sight(app->GetWorld());
    const Bot::Condition settled = Bot::Settled("Box", 0.25f);
    // Moving every frame: never settled.
    for (int i = 0; i < 10; ++i) {
        box->SetPosition({static_cast<float>(i) * 0.1f, 0, 0});
        sight.Advance(BotRig::kDt);
        EXPECT_FALSE(settled(sight)) << i;
    }
    int still = 0;
    while (!settled(sight) && still < 20) {
        sight.Advance(BotRig::kDt);
        ++still;
    }
    EXPECT_EQ(still, 4) << "a quarter second of sixteenths";
    box->SetPosition({-20, 0, 0});
    EXPECT_FALSE(settled(sight)) << "off the screen";
}

}  // namespace
