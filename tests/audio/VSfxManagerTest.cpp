/*
 * Plays sounds through the effects manager in a booted audio rig and checks which clips sound, how
 * many channels are busy and when stop callbacks run. The table cases fill the pool, make one call
 * and compare the voices before and after it; the other tests step frames to follow sounds as they
 * wait, end, or outlast a change of volume or scene. Each test calls Boot() before it uses Sfx(),
 * and what has to hold at start, such as isPreLoad, is set ahead of that call.
 */
#include <functional>
#include <string>
#include <vector>

#include "AudioRig.h"

using AudioTest::AudioRig;
using AudioTest::PlayOptions;
using AudioTest::VSfxManager;

namespace {

using Names = std::vector<std::string>;

/// The pool at its default size, full: "pop" started first, then fifteen "whirr".
Names FullPool() {
    // "pop" is the one name that differs, so a case can tell taking the oldest channel from taking
    // one of the same name. The resize keeps it and appends fifteen "whirr", 16 in all.
    Names busy{"pop"};
    busy.resize(16, "whirr");
    return busy;
}

struct PoolCase {
    const char* name;
    Names busy;  // started in this order before the call
    std::function<void(VSfxManager&)> call;
    // Both lists are compared as whole vectors, so repeats and order count: {"whirr", "whirr"}
    // means two voices ended. The order is the one in which Voices() is walked.
    Names stopped;  // clips whose sound the call ended
    Names started;  // clips the call started
};

// Googletest finds this through the namespace of PoolCase and prints the case's name when a test
// fails, in place of the raw bytes of the struct. It has to stay in the same namespace as the
// type.
void PrintTo(const PoolCase& c, std::ostream* os) {
    *os << c.name;
}

class SfxPool : public AudioRig, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(SfxPool, StopsAndStartsExactlyTheExpectedSounds) {
    const PoolCase& c = GetParam();
    Boot();
    for (auto& name : c.busy) Sfx().PlaySound(name);
    // Voices are told apart by id, not by clip. When one "whirr" is stopped and another started,
    // the clip names look the same before and after, but the old id is gone and a new one is
    // there, so "whirr" lands in both lists.
    const auto before = Voices();
    c.call(Sfx());
    const auto after = Voices();

    Names stopped, started;
    for (auto& [id, clip] : before)
        if (!after.contains(id)) stopped.push_back(clip);
    for (auto& [id, clip] : after)
        if (!before.contains(id)) started.push_back(clip);
    EXPECT_EQ(stopped, c.stopped);
    EXPECT_EQ(started, c.started);
    // Ties the manager's channels to what really sounds: a channel still held after its sound was
    // stopped would make the first number larger.
    EXPECT_EQ(BusyChannels(), static_cast<int>(after.size())) << "a busy channel is a sounding one";
}

// The cases with FullPool() count on 16 being the whole pool. With a larger one a channel would be
// free, the plain "tap" would start and recycling would have nothing to stop.
const PoolCase kPoolCases[] = {
    {"APlainPlayIsDroppedWhenEveryChannelIsBusy",
     FullPool(),
     [](VSfxManager& s) { s.PlaySound("tap"); },
     {},
     {}},
    {"RecyclingTakesTheChannelPlayingTheSameName",
     FullPool(),
     [](VSfxManager& s) { s.PlayRecycleSound("whirr"); },
     {"whirr"},
     {"whirr"}},
    {"RecyclingTakesTheOldestChannelWhenNoneHasTheName",
     FullPool(),
     [](VSfxManager& s) { s.PlayRecycleSound("tap"); },
     {"pop"},
     {"tap"}},
    {"ThePlayWithTheRecycleFlagMakesRoomLikeRecycling",
     FullPool(),
     [](VSfxManager& s) { s.PlaySound("tap", true); },
     {"pop"},
     {"tap"}},
    {"ThePlayWithoutTheRecycleFlagIsDropped",
     FullPool(),
     [](VSfxManager& s) { s.PlaySound("tap", false); },
     {},
     {}},
    {"RecyclingStopsNothingWhileAChannelIsFree",
     {"pop", "whirr"},
     [](VSfxManager& s) { s.PlayRecycleSound("tap"); },
     {},
     {"tap"}},
    {"PlayAfterStopStopsTheOldestEvenWithFreeChannels",
     {"pop", "whirr"},
     [](VSfxManager& s) { s.PlayAfterStop("tap"); },
     {"pop"},
     {"tap"}},
    {"PlayAfterStopRestartsTheSameName",
     {"pop", "whirr"},
     [](VSfxManager& s) { s.PlayAfterStop("whirr"); },
     {"whirr"},
     {"whirr"}},
    {"PlayIfNotPlayingLeavesASoundingNameAlone",
     {"pop", "whirr"},
     [](VSfxManager& s) { s.PlaySoundIfNotPlaying("whirr"); },
     {},
     {}},
    {"PlayIfNotPlayingStartsAQuietName",
     {"pop"},
     [](VSfxManager& s) { s.PlaySoundIfNotPlaying("tap"); },
     {},
     {"tap"}},
    {"TwoPlaysInOneFrameTakeTwoChannels",
     {},
     [](VSfxManager& s) {
         // No frame passes between the two calls, so the second must already see the first one's
         // channel as taken.
         s.PlaySound("tap");
         s.PlaySound("tap");
     },
     {},
     {"tap", "tap"}},
    {"AnEmptyNameIsIgnored", {"pop"}, [](VSfxManager& s) { s.PlaySound(""); }, {}, {}},
    {"AMissingClipPlaysNothing", {"pop"}, [](VSfxManager& s) { s.PlaySound("ghost"); }, {}, {}},
    {"AClipInASubFolderPlaysUnderItsOwnName",
     {},
     [](VSfxManager& s) { s.PlaySound("voice/hello"); },
     {},
     {"hello"}},
    {"StopByNameStopsEveryChannelOfThatName",
     {"whirr", "pop", "whirr"},
     [](VSfxManager& s) { s.StopAudioByName("whirr"); },
     {"whirr", "whirr"},
     {}},
    {"StopByNameWithTheRequestedSubFolderFindsNothing",
     {"voice/hello"},
     [](VSfxManager& s) { s.StopAudioByName("voice/hello"); },
     {},
     {}},
    {"StopAllStopsEveryChannel",
     {"pop", "whirr"},
     [](VSfxManager& s) { s.StopAllAudio(); },
     {"pop", "whirr"},
     {}},
};

// Without a name generator the tests are numbered from 0 in table order, so a new row in the
// middle shifts the numbers after it.
INSTANTIATE_TEST_SUITE_P(Cases, SfxPool, ::testing::ValuesIn(kPoolCases));

class SfxManager : public AudioRig {};

TEST_F(SfxManager, ASoundThatEndsByItselfCallsBackOnceAndFreesItsChannel) {
    Boot();
    int ends = 0;
    // std::nullopt leaves the play options unset, which makes room for the callback as third
    // argument.
    Sfx().PlaySound("tap", std::nullopt, [&] { ++ends; });
    Step();
    EXPECT_TRUE(Sfx().IsSoundPlaying("tap"));
    EXPECT_EQ(ends, 0);
    Step();  // the quarter-second clip is over
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(Sfx().IsSoundPlaying("tap"));
    EXPECT_EQ(Sfx().GetPlayingSound("tap"), nullptr);
    EXPECT_EQ(BusyChannels(), 0);
    // More frames on a free channel, to show that the callback does not run again.
    Step(4);
    EXPECT_EQ(ends, 1);
}

TEST_F(SfxManager, StoppingNeverCallsTheStopCallback) {
    Boot();
    int ends = 0;
    Sfx().PlaySound("tap", std::nullopt, [&] { ++ends; });
    Sfx().PlaySound("whirr", std::nullopt, [&] { ++ends; });
    Sfx().StopAudioByName("tap");
    EXPECT_TRUE(Sfx().IsSoundPlaying("whirr"));
    Sfx().StopAllAudio();
    // Gives a callback that was only put off to a later frame time to show itself before the count
    // is read.
    Step(40);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(Voices().empty());
}

TEST_F(SfxManager, AStopCallbackThatStopsEverythingAndPlaysAgainKeepsItsNewSound) {
    Boot();
    // The callback runs inside Step(2), while the manager is still dealing with the end of "tap".
    Sfx().PlaySound("tap", std::nullopt, [&] {
        // The only free channel after this is the one that is calling back.
        Sfx().StopAllAudio();
        // If the manager freed the channel after the callback returned instead of before, a "pop"
        // that took this channel would be thrown away with "tap", and the checks below would find
        // nothing playing.
        Sfx().PlaySound("pop");
    });
    Step(2);
    EXPECT_EQ(Sounding("pop"), 1);
    EXPECT_TRUE(Sfx().IsSoundPlaying("pop"));
    EXPECT_EQ(BusyChannels(), 1);
}

TEST_F(SfxManager, NamesAreTheClipsOwnNotTheRequestedPaths) {
    Boot();
    Sfx().PlaySound("voice/hello");
    EXPECT_TRUE(Sfx().IsSoundPlaying("hello"));
    EXPECT_FALSE(Sfx().IsSoundPlaying("voice/hello"));
    EXPECT_EQ(Sfx().GetPlayingSound("voice/hello"), nullptr);
    // An assertion, not an expectation, because the next line dereferences the pointer.
    ASSERT_NE(Sfx().GetPlayingSound("hello"), nullptr);
    EXPECT_EQ(Sfx().GetPlayingSound("hello")->AudioName(), "hello");
}

TEST_F(SfxManager, AMissingClipIsLookedForOnlyOnce) {
    Boot();
    Sfx().PlaySound("ghost");
    // The file exists by the time "ghost" is asked for again, so its silence can only come from
    // the remembered miss. "late" is the counterpart: written at the same moment but never asked
    // for, it plays.
    WriteClip("audio/sfx/ghost", 0.25f);
    WriteClip("audio/sfx/late", 0.25f);
    Sfx().PlaySound("ghost");
    Sfx().PlaySound("late");
    EXPECT_EQ(Sounding("ghost"), 0) << "the first miss is remembered";
    EXPECT_EQ(Sounding("late"), 1) << "a name asked for the first time is read from disk";
    EXPECT_EQ(Sfx().GetAudioClip("ghost"), nullptr);
}

class SfxPreload : public AudioRig, public ::testing::WithParamInterface<bool> {};

TEST_P(SfxPreload, DecidesWhetherClipsAreReadAtStartOrOnFirstUse) {
    // The order carries the test: the flag is set before Boot() and the file removed after it, so
    // "tap" can sound only if the clip was read during the start.
    isPreLoad = GetParam();
    Boot();
    RemoveClip("audio/sfx/tap");
    Sfx().PlaySound("tap");
    EXPECT_EQ(Sounding("tap"), isPreLoad ? 1 : 0);
}

// Names the two tests Preloaded and OnDemand, where the default would be 0 and 1.
INSTANTIATE_TEST_SUITE_P(Both, SfxPreload, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Preloaded" : "OnDemand"; });

TEST_F(SfxManager, WithEffectsOffASoundStillRunsItsCourseSilently) {
    Boot();
    // Volume 0 mutes without stopping: the sound still takes a channel and ends on time, so code
    // waiting for its callback goes on as usual.
    Sfx().SetVolume(0);
    int ends = 0;
    Sfx().PlaySound("tap", std::nullopt, [&] { ++ends; });
    EXPECT_TRUE(Sfx().IsSoundPlaying("tap"));
    EXPECT_EQ(VolumeOf("tap"), 0.0f);
    EXPECT_EQ(BusyChannels(), 1);
    Step(2);
    EXPECT_EQ(ends, 1);
}

TEST_F(SfxManager, SwitchingEffectsOnReachesASoundingChannelAtOnceAndLaterPlays) {
    Boot();
    Sfx().SetVolume(0);
    Sfx().PlaySound("whirr");
    Step();
    // No frame is stepped between this and the check, so the new volume has to reach the sounding
    // channel within the call.
    Sfx().SetVolume(1);
    EXPECT_EQ(VolumeOf("whirr"), 1.0f);
    EXPECT_EQ(Sfx().Volume(), 1.0f);
    Sfx().PlaySound("pop");
    EXPECT_EQ(VolumeOf("pop"), 1.0f);
}

struct DelayCase {
    const char* name;
    int loopCount;
    int plays;      // times the clip sounds within the frames watched
    int callbacks;  // stop callbacks within them
    bool busyAfter;
};

void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << c.name;
}

class SfxDelayedPlay : public AudioRig, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(SfxDelayedPlay, WaitsReservedThenSoundsLoopCountTimes) {
    const DelayCase& c = GetParam();
    Boot();
    int callbacks = 0;
    // A delay of 0.3 s before the first sound. The two frames watched next fall within it.
    Sfx().PlaySound("tap", PlayOptions{c.loopCount, 0.3f}, [&] { ++callbacks; });

    EXPECT_EQ(StartsOver(2).size(), 0u) << "nothing sounds during the delay";
    EXPECT_TRUE(Sfx().IsSoundPlaying("tap")) << "the channel is reserved meanwhile";
    EXPECT_EQ(BusyChannels(), 1);

    const auto starts = StartsOver(10);  // 1.5 s: after the delay, room for five quarter-second plays
    EXPECT_EQ(static_cast<int>(starts.size()), c.plays);
    EXPECT_EQ(callbacks, c.callbacks);
    EXPECT_EQ(Sfx().IsSoundPlaying("tap"), c.busyAfter);
}

// Two loops make half a second of sound, which fits in the 1.5 s watched, so the callback has run
// and the channel is free. Zero loops still wait out the delay and call back once. A negative
// count never ends, so there is no callback and the channel stays busy.
const DelayCase kDelayCases[] = {
    {"TwoLoopsSoundTwiceThenCallBack", 2, 2, 1, false},
    {"ZeroLoopsCallBackAfterTheDelayWithoutSounding", 0, 0, 1, false},
    {"NegativeLoopsRepeatUntilStopped", -1, 5, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, SfxDelayedPlay, ::testing::ValuesIn(kDelayCases));

TEST_F(SfxManager, EffectsPlayOnAcrossASceneChange) {
    Boot();
    Sfx().PlaySound("whirr");
    // Afterwards both the manager's own answer and the voices are checked; a count of one also
    // rules out a second copy.
    Load("Game");
    EXPECT_TRUE(Sfx().IsSoundPlaying("whirr"));
    EXPECT_EQ(Sounding("whirr"), 1);
}

}  // namespace
