/*
 * Plays short talks through a talker and checks which mouth sprite is shown on which frame, when a
 * talk reports done, and whether its clip sounds. Callbacks subscribed in SetUp write into shown
 * and doneAt, stamped with the fixture's own frame counter, so a test calls Play, steps with
 * Frames, then compares the two logs. Anything raised inside Play itself carries the number of the
 * last finished frame, which is 0 at the start of a test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioRig.h"
#include "dialogue/TikoTalkingController.h"

namespace {

using Tiko::TalkAnimData;
using Tiko::TalkingData;
using Tiko::TikoTalkingController;
using SpritePtr = std::shared_ptr<const Platform::Sprite>;

SpritePtr MakeSprite(const std::string& name) {
    auto s = std::make_shared<Platform::Sprite>();
    s->name = name;
    return s;
}

// Frames of 0.125 s; a mouth held 0.2 s is swapped on the first frame past its time, the second.
constexpr float kHold = 0.2f;
constexpr int kFramesPerMouth = 2;

/// The real engine with its scene sound player, voice clips in a scratch folder, and a talker
/// whose shown sprites and finished talks are recorded frame by frame.
class TalkingTest : public AudioTest::AudioRig {
  protected:
    void SetUp() override {
        AudioRig::SetUp();
        // The clip names equal the talk ids below, which is how Sounding can be asked about a talk
        // by its id.
        for (const char* clip : {"hi", "bye", "yay", "wow"})
            WriteClip(std::string("audio/sfx/") + clip, 1.0f);
        Boot("Game");
        talker = std::make_unique<TikoTalkingController>(Talks(), Player());
        // A null sprite is logged as an empty name, so it would show up as an extra entry instead
        // of crashing the log.
        spriteSub = talker->OnChangeSprite += [this](SpritePtr s) {
            shown.push_back({frame, s ? s->name : ""});
        };
        doneSub = talker->OnDone += [this] { doneAt.push_back(frame); };
    }
    void TearDown() override {
        // Both callbacks capture this fixture, so they are dropped first; the talker was built on
        // the rig's Player(), so it goes before the rig is torn down.
        spriteSub = {};
        doneSub = {};
        talker.reset();
        AudioRig::TearDown();
    }

    // Every mouth gets the same hold, which lets the tests expect changes at multiples of
    // kFramesPerMouth.
    TalkingData Talk(std::string id, std::string tag, std::vector<std::string> mouths) {
        TalkingData t{.id = std::move(id), .tag = std::move(tag), .anims = {}};
        for (auto& m : mouths) t.anims.push_back(TalkAnimData{MakeSprite(m), Velto::RangeData(kHold)});
        return t;
    }
    // The second "bye" and the mouthless "wow" are there for the tests on repeated ids and empty
    // talks; order matters, as one test expects "hi" at the front of "greet".
    std::vector<TalkingData> Talks() {
        return {Talk("hi", "greet", {"a", "b", "c"}), Talk("yay", "greet", {"d"}),
                Talk("bye", "leave", {"e", "f"}), Talk("bye", "leave", {"g"}), Talk("wow", "", {})};
    }

    /// Steps the app and the talker together, as a scene's update would.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the update, so an event from the first Update is logged as frame 1
            // and one from a Play before it as 0.
            ++frame;
            Step();
            talker->Update(AudioTest::kDt);
        }
    }

    struct Shown {
        int frame;
        std::string sprite;
        bool operator==(const Shown&) const = default;
    };

    std::unique_ptr<TikoTalkingController> talker;
    Velto::ScopedSubscription spriteSub, doneSub;
    std::vector<Shown> shown;
    std::vector<int> doneAt;
    int frame = 0;
};

TEST_F(TalkingTest, ShowsEachMouthForItsTimeThenIsDoneAndStartsOverOnTheNextPlay) {
    ASSERT_TRUE(talker->Play("hi"));
    Frames(1);
    EXPECT_EQ(Sounding("hi"), 1);
    Frames(3 * kFramesPerMouth);
    const int f = kFramesPerMouth;
    // With two frames a mouth: "a" at 0 from Play itself, "b" at 2, "c" at 4, and done at 6 once
    // "c" has had its time.
    EXPECT_EQ(shown, (std::vector<Shown>{{0, "a"}, {f, "b"}, {2 * f, "c"}}));
    EXPECT_EQ(doneAt, std::vector<int>{3 * f});
    EXPECT_FALSE(talker->IsTalking());

    shown.clear();
    ASSERT_TRUE(talker->Play("hi"));
    EXPECT_EQ(shown.front().sprite, "a");
}

TEST_F(TalkingTest, UnknownIdsAndTagsChangeNothing) {
    ASSERT_TRUE(talker->Play("hi"));
    Frames(kFramesPerMouth);
    // Both calls run while the list is built, before the first check; the talk must still be on
    // its second mouth, index 1, afterwards.
    for (bool ok : {talker->Play("nobody"), talker->PlayRandomByTag("nobody")}) EXPECT_FALSE(ok);
    EXPECT_EQ(talker->GetFromTag("nobody"), nullptr);
    EXPECT_EQ(talker->CurIdx(), 1);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_TRUE(talker->IsTalking());
}

TEST_F(TalkingTest, ALaterTalkWithTheSameIdReplacesTheEarlierButBothStayInTheTag) {
    ASSERT_TRUE(talker->Play("bye"));
    EXPECT_EQ(shown.back().sprite, "g");
    ASSERT_NE(talker->GetFromTag("leave"), nullptr);
    EXPECT_EQ(talker->GetFromTag("leave")->size(), 2u);
    EXPECT_EQ(talker->GetFromTag("greet")->front().id, "hi");
}

TEST_F(TalkingTest, ANewTalkDuringAnotherStartsAtItsFirstMouth) {
    ASSERT_TRUE(talker->Play("hi"));
    Frames(2 * kFramesPerMouth);       // on "c", the third mouth
    ASSERT_TRUE(talker->Play("yay"));  // only one mouth: the old index would run past its end
    EXPECT_EQ(shown.back().sprite, "d");
    Frames(kFramesPerMouth);
    // "yay" starts at frame 4 and ends at 6. The single entry also shows that the interrupted "hi"
    // never reports done.
    EXPECT_EQ(doneAt, std::vector<int>{kFramesPerMouth * 3});
}

TEST_F(TalkingTest, ATalkWithoutMouthsStillSpeaksAndIsDoneAtOnce) {
    ASSERT_TRUE(talker->Play("wow"));
    Frames(1);
    EXPECT_EQ(Sounding("wow"), 1);
    EXPECT_TRUE(shown.empty());
    // Frame 0 means OnDone was raised inside Play, before any Update.
    EXPECT_EQ(doneAt, std::vector<int>{0});
}

TEST_F(TalkingTest, RandomTalksOfATagComeUpAboutEquallyOften) {
    std::map<std::string, int> firstMouths;
    constexpr int kDraws = 2000;
    for (int i = 0; i < kDraws; ++i) {
        ASSERT_TRUE(talker->PlayRandomByTag("greet"));
        // No frames are stepped, so the last sprite shown is the first mouth of the talk just
        // drawn: "a" for "hi", "d" for "yay".
        ++firstMouths[shown.back().sprite];
    }
    ASSERT_EQ(firstMouths.size(), 2u);
    for (auto& [sprite, n] : firstMouths) {
        // Around 1000 draws each are expected with a standard deviation near 22, so the limits of
        // 800 and 1200 leave ample room for chance.
        EXPECT_GT(n, kDraws * 4 / 10) << sprite;
        EXPECT_LT(n, kDraws * 6 / 10) << sprite;
    }
}

}  // namespace
