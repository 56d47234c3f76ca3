/*
 * Checks the sprite frame player and the component that reports clip starts and ends. For the
 * player, a test builds animations from numbered sprites, attaches a watcher to the sprite event,
 * and then feeds time in by hand through Update. The recorded names show the order of frames, and
 * a counter in the finish callback shows how often an animation ended. The clip test instead runs
 * a real app loop, since its animator is a component on a node.
 */
#include <gtest/gtest.h>

#include "input/CAnimations.h"
#include "input/VAnimEvents.h"
#include "platform/App.h"
#include "platform/base/Log.h"

using Velto::Generic::AnimData;
using Velto::Generic::CAnimations;

namespace {

// Frames are told apart by their names "0", "1", ...
AnimData Frames(const std::string& id, int count, int loop, bool pingPong = false) {
    AnimData a;
    a.id = id;
    for (int i = 0; i < count; ++i) {
        auto s = std::make_shared<Platform::Sprite>();
        s->name = std::to_string(i);
        a.sprites.push_back(s);
    }
    // The duration is the time of one sprite, not of the whole pass: four sprites take 4 seconds.
    a.duration = Velto::RangeData(1.0f);
    // The count is of extra passes: 0 plays once, 1 plays twice and -1 goes on without end.
    a.loop = loop;
    a.pingPong = pingPong;
    return a;
}

struct Watch {
    explicit Watch(CAnimations& anims) {
        sub = anims.CurSprite +=
            [this](std::shared_ptr<const Platform::Sprite> s) { shown.push_back(s->name); };
    }
    // Distinct frames in the order they first appeared in a run of updates.
    std::vector<std::string> Changes() const {
        // Repeats next to each other are merged, so "0", "0", "1" becomes "0", "1". A sprite that
        // returns later is listed again.
        std::vector<std::string> out;
        for (auto& s : shown)
            if (out.empty() || out.back() != s) out.push_back(s);
        return out;
    }
    std::vector<std::string> shown;
    // Declared last, so it is destroyed first and the event can't reach the list of names after
    // that list is gone.
    Velto::ScopedSubscription sub;
};

}  // namespace

TEST(CAnimations, OnePassShowsEveryFrameAndEndsOnTheLast) {
    CAnimations anims({Frames("walk", 4, 0)});
    Watch w(anims);
    int done = 0;
    anims.Play("walk", [&] { ++done; });
    // Steps of 0.6 are shorter than a sprite's 1 second, so no frame is skipped. The 20 updates
    // add up to 12 seconds against a 4 second pass, and the surplus shows that the callback
    // doesn't fire twice.
    for (int i = 0; i < 20; ++i) anims.Update(0.6f);
    EXPECT_EQ(w.Changes(), (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(w.shown.back(), "3");
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(anims.IsPlaying());
}

TEST(CAnimations, LoopOnePlaysTwoPassesAndEndsWithoutShowingTheFirstFrameAgain) {
    CAnimations anims({Frames("blink", 3, 1)});
    Watch w(anims);
    int done = 0;
    anims.Play("blink", [&] { ++done; });
    for (int i = 0; i < 40; ++i) anims.Update(0.6f);
    EXPECT_EQ(w.Changes(), (std::vector<std::string>{"0", "1", "2", "0", "1", "2"}));
    EXPECT_EQ(done, 1);
}

TEST(CAnimations, PingPongForeverShowsTheTurningFramesTwice) {
    CAnimations anims({Frames("float", 4, -1, true)});
    Watch w(anims);
    anims.Play("float");
    // One update per frame time: each update moves exactly one step.
    for (int i = 0; i < 11; ++i) anims.Update(1.01f);
    // The raw list is compared because Changes would merge the doubled turning frames. It starts
    // with "1" since the first update already passes the 1 second of frame 0; the extra 0.01 per
    // update adds up to 0.11 and never makes a further step.
    EXPECT_EQ(w.shown, (std::vector<std::string>{"1", "2", "3", "3", "2", "1", "0", "0", "1", "2", "3"}));
    EXPECT_TRUE(anims.IsPlaying());
}

TEST(CAnimations, ADelayHoldsTheAnimationBeforeItStarts) {
    AnimData a = Frames("wave", 2, 0);
    a.delay = Velto::RangeData(2.0f);
    CAnimations anims({a});
    Watch w(anims);
    anims.Play("wave");
    anims.Update(1.0f);
    anims.Update(1.5f);  // the delay ends on this update
    EXPECT_TRUE(w.shown.empty());
    // The delay of 2 seconds ran out at 1.0 + 1.5 = 2.5, but that update shows nothing. The first
    // sprite comes with the next update, however short.
    anims.Update(0.1f);
    EXPECT_EQ(w.shown, (std::vector<std::string>{"0"}));
}

TEST(CAnimations, AnUnknownIdStopsWhatWasPlayingAndLogs) {
    Platform::Log::SetEcho(false);
    // The log is shared by the whole process, so old errors are removed before the last entry is
    // compared, and the echo is switched back on afterwards.
    Platform::Log::ClearErrors();
    CAnimations anims({Frames("walk", 2, -1)});
    int done = 0;
    anims.Play("walk", [&] { ++done; });
    anims.Play("run");
    Platform::Log::SetEcho(true);
    EXPECT_FALSE(anims.IsPlaying());
    ASSERT_FALSE(Platform::Log::Errors().empty());
    EXPECT_EQ(Platform::Log::Errors().back(), "Can't find anim with id=run");
    // An animation that is cut off by another Play doesn't count as finished, so its callback is
    // not called.
    EXPECT_EQ(done, 0);
}

TEST(CAnimations, ACallbackMayStartTheNextAnimation) {
    CAnimations anims({Frames("a", 1, 0), Frames("b", 2, -1)});
    anims.Play("a", [&] { anims.Play("b"); });
    anims.Update(0.1f);
    EXPECT_TRUE(anims.IsPlaying());
}

TEST(VAnimEvents, ReportsTheStartAndEndOfEveryClip) {
    Platform::App app;
    auto node = std::make_unique<Platform::Node>("actor");
    auto& animator = node->AddComponent<Platform::ClipAnimator>();
    animator.clips.push_back(Platform::AnimationClip{.name = "jump", .length = 0.5f});
    animator.clips.push_back(Platform::AnimationClip{.name = "land", .length = 0.2f});
    auto& events = node->AddComponent<Velto::Anim::VAnimEvents>();
    std::vector<std::string> log;
    Velto::ScopedSubscription a = events.OnAnimStart +=
        [&](const std::string& n) { log.push_back("start " + n); };
    Velto::ScopedSubscription b = events.OnAnimComplete +=
        [&](const std::string& n) { log.push_back("end " + n); };
    // The world takes over the node, but the node itself stays where it is on the heap, so the
    // component references remain usable.
    app.GetWorld().AddRoot(std::move(node));
    animator.Play("jump");
    // Ten steps make 1 second, well past the 0.5 second clip, so a second end report would show up
    // in the log.
    for (int i = 0; i < 10; ++i) app.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"start jump", "end jump"}));
}
