#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dialogue/ICharacterPart.h"
#include "dialogue/TikoCharacter.h"
#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "support/ScratchFolder.h"

namespace {

using Platform::Vec2;

// A sixty-fourth of a second adds up exactly, so quarter seconds land on frames. Timers and tweens
// end on the first frame past their time, so an end is looked for one frame late.
constexpr float kDt = 1.0f / 64.0f;
constexpr int kEndFrame = 1;

/// A part that notes which character it was wired to.
class Eye : public Platform::Component, public Tiko::ICharacterPart {
  public:
    void InitCharacterPart(Tiko::TikoCharacter& c) override { owner = &c; }
    Tiko::TikoCharacter* owner = nullptr;
};

/// A headless app whose scene holds a character at (1, 1) with an eye, one of them on a hidden child.
class CharacterTest : public ::testing::Test {
  protected:
    CharacterTest() {
        Platform::Log::SetEcho(false);
        app = std::make_unique<Platform::App>(Platform::AppSettings{
            .screenWidth = 1136, .screenHeight = 640, .dpi = 160, .assetDir = _folder.Path()});
        app->Scenes().Register({"Game", [this](Platform::World& w) {
                                    auto& n = w.CreateRoot("Tiko");
                                    n.SetPosition({1, 1, 0});
                                    character = &n.AddComponent<Tiko::TikoCharacter>();
                                    eyes.push_back(&n.AddComponent<Eye>());
                                    auto& hidden = n.CreateChild("Hidden");
                                    eyes.push_back(&hidden.AddComponent<Eye>());
                                    hidden.SetActive(false);
                                }});
        app->Boot();
        app->Step(kDt);
        character->InitCharacter();
        moving = character->IsMoving.Subscribe([this](bool m) { movingLog.push_back(m); });
    }
    ~CharacterTest() override {
        moving = {};
        app.reset();
        Platform::Log::SetEcho(true);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) character->UpdateCharacter(kDt);
    }
    Vec2 Pos() const {
        auto p = character->GetNode().Position();
        return {p.x, p.y};
    }

    std::unique_ptr<Platform::App> app;
    Tiko::TikoCharacter* character = nullptr;
    std::vector<Eye*> eyes;
    Velto::ScopedSubscription moving;
    std::vector<bool> movingLog;

  private:
    TestSupport::ScratchFolder _folder;
};

TEST_F(CharacterTest, InitWiresEveryPartHiddenOnesToo) {
    for (auto* e : eyes) EXPECT_EQ(e->owner, character);
}

TEST_F(CharacterTest, ADelayedMoveWaitsWhileAlreadyMovingThenArrivesOnTime) {
    int done = 0;
    character->Move(Vec2{2, 0}, 1.0f, 0.5f, [&] { ++done; });
    EXPECT_TRUE(character->IsMoving.Value());
    Frames(32);  // 0.5 s
    EXPECT_FLOAT_EQ(Pos().x, 1);
    EXPECT_FLOAT_EQ(Pos().y, 1);
    Frames(32);  // 1 s: about half way
    EXPECT_NEAR(Pos().x, 1.5f, kDt);
    EXPECT_NEAR(Pos().y, 0.5f, kDt);
    EXPECT_EQ(done, 0);
    Frames(32 + 2 * kEndFrame);  // 1.5 s: the delay and the run each end a frame late
    EXPECT_FLOAT_EQ(Pos().x, 2);
    EXPECT_FLOAT_EQ(Pos().y, 0);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(character->IsMoving.Value());
}

TEST_F(CharacterTest, ResetPosStopsAMoveAtTheStartWithoutItsCallback) {
    int done = 0;
    character->Move(Vec2{3, 3}, 1.0f, [&] { ++done; });
    Frames(16);
    character->ResetPos();
    Frames(128);
    EXPECT_FLOAT_EQ(Pos().x, 1);
    EXPECT_FLOAT_EQ(Pos().y, 1);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(character->IsMoving.Value());  // left to the owner, as with ResetMove
}

TEST_F(CharacterTest, ANewMoveReplacesTheRunningOneAndADelayRunsAlongside) {
    int firstDone = 0, secondDone = 0, delayDone = 0;
    character->Delay(0.25f, [&] { ++delayDone; });
    character->Move(Vec2{5, 1}, 1.0f, [&] { ++firstDone; });
    Frames(16);
    character->MoveX(0, 0.25f, 0, [&] { ++secondDone; });
    Frames(16 + kEndFrame);
    EXPECT_EQ(delayDone, 1);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_FLOAT_EQ(Pos().x, 0);
    EXPECT_FLOAT_EQ(Pos().y, 1);
}

}  // namespace
