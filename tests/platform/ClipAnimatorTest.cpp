/*
 * Checks how a ClipAnimator moves a playhead through clips, poses nodes from their tracks and
 * reports their events. The fixture puts the animator and an EventLog on the same node, where the
 * log receives the events as lines of text. Tests assign clips, call Play, step the app and
 * compare poses or lines. Play applies the first pose at once, but events wait for the next step,
 * and several tests depend on that difference.
 */
#include <gtest/gtest.h>

#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/render/ClipAnimator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"

using Platform::AnimationClip;
using Platform::App;
using Platform::ClipAnimator;
using Platform::ClipEase;
using Platform::ClipEvent;
using Platform::ClipProperty;
using Platform::ClipTrack;
using Platform::Node;
using Lines = std::vector<std::string>;

namespace {

// Exact in binary, so playheads land exactly on keys and events placed at quarter seconds.
constexpr float kDt = 0.25f;

/// Writes "function(parameter)" for every clip event, and can run something from inside one.
class EventLog : public Platform::Component, public Platform::IClipEventReceiver {
  public:
    // The line is stored before the callback runs, so whatever the callback sets off is logged
    // after the event that caused it.
    void OnClipEvent(const std::string& functionName, const std::string& stringParameter) override {
        lines.push_back(functionName + "(" + stringParameter + ")");
        if (onEvent) onEvent(functionName);
    }
    Lines lines;
    std::function<void(const std::string&)> onEvent;
};

AnimationClip Clip(std::string name, float length, bool loop, std::vector<ClipEvent> events) {
    return {.name = std::move(name), .length = length, .loop = loop, .events = std::move(events)};
}

class ClipAnimatorTest : public ::testing::Test {
  protected:
    ClipAnimatorTest()
        : node(app.GetWorld().CreateRoot("panda")),
          animator(node.AddComponent<ClipAnimator>()),
          log(node.AddComponent<EventLog>()) {}
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step(kDt);
    }
    // Declared first because the references below are taken from its world, and members are
    // initialised in declaration order.
    App app;
    Node& node;
    ClipAnimator& animator;
    EventLog& log;
};

}  // namespace

// One frame puts the playhead at t = 0.25 of a 0 to 10 move. Linear gives 10 * 0.25, EaseIn 10 * t
// * t = 0.625, EaseOut 10 * (1 - 0.75 * 0.75) = 4.375, and EaseInOut 10 * (3t^2 - 2t^3) = 1.5625.
TEST_F(ClipAnimatorTest, TracksSampleTheirKeysWithTheirEasing) {
    struct Case {
        ClipEase ease;
        float atQuarter;
    };
    const Case cases[] = {{ClipEase::Linear, 2.5f},
                          {ClipEase::EaseIn, 0.625f},
                          {ClipEase::EaseOut, 4.375f},
                          {ClipEase::EaseInOut, 1.5625f}};
    for (const Case& c : cases) {
        AnimationClip clip = Clip("move", 1, false, {});
        // The empty path means the animator's own node, and the easing sits on the key that begins
        // the segment.
        clip.tracks = {{"", ClipProperty::PositionX, {{0, 0, c.ease}, {1, 10}}}};
        animator.clips = {clip};
        animator.Play("move");
        Frames(1);
        EXPECT_FLOAT_EQ(node.LocalPosition().x, c.atQuarter) << static_cast<int>(c.ease);
    }
}

TEST_F(ClipAnimatorTest, TracksReachNamedChildrenAndTheirColours) {
    Node& arm = node.CreateChild("body").CreateChild("arm");
    auto& sr = arm.AddComponent<Platform::SpriteRenderer>();
    Node& label = node.CreateChild("label");
    auto& text = label.AddComponent<Platform::Text>();
    AnimationClip clip = Clip("wave", 2, false, {});
    clip.tracks = {
        {"body/arm", ClipProperty::Rotation, {{0, 0}, {1, 90}, {2, 0}}},
        {"body/arm", ClipProperty::Alpha, {{0, 0}, {2, 1}}},
        {"body", ClipProperty::Scale, {{0, 1}, {2, 2}}},
        {"label", ClipProperty::Alpha, {{1, 1}, {2, 0}}},
        {"no/such/child", ClipProperty::PositionY, {{0, 5}}},
    };
    animator.clips = {clip};
    ASSERT_TRUE(animator.Play("wave"));
    EXPECT_FLOAT_EQ(sr.color.a, 0) << "the first pose is applied by Play";
    EXPECT_FLOAT_EQ(text.color.a, 1) << "before its first key a track holds that key's value";
    // Six frames reach 1.5 s. Rotation is halfway from 90 back to 0, the arm's alpha is 1.5 / 2
    // and the scale is 1 + 0.75. The label fades between 1 s and 2 s, so it is half gone. The
    // track with no matching child is passed over.
    Frames(6);
    EXPECT_FLOAT_EQ(arm.LocalRotation(), 45);
    EXPECT_FLOAT_EQ(sr.color.a, 0.75f);
    EXPECT_FLOAT_EQ(node.Find("body")->LocalScale().x, 1.75f);
    EXPECT_FLOAT_EQ(node.Find("body")->LocalScale().y, 1.75f);
    EXPECT_FLOAT_EQ(text.color.a, 0.5f);
    Frames(10);
    EXPECT_FLOAT_EQ(arm.LocalRotation(), 0) << "a finished clip rests on its last pose";
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_EQ(animator.CurrentClip()->name, "wave");
}

// Events are listed out of time order on purpose: they fire by time, and the two at 0.5 keep their
// listed order. An event fires on the frame whose playhead reaches its time exactly, so End comes
// with the fourth frame, which also ends the clip.
TEST_F(ClipAnimatorTest, EventsFireOnceInOrderAsThePlayheadPasses) {
    animator.clips = {Clip("hop", 1, false,
                           {{1, "End", "hop"}, {0, "Start", "hop"}, {0.5f, "Mid", "a"}, {0.5f, "Mid", "b"}})};
    animator.Play("hop");
    EXPECT_TRUE(log.lines.empty()) << "events wait for an update";
    Frames(1);
    EXPECT_EQ(log.lines, (Lines{"Start(hop)"}));
    Frames(1);
    EXPECT_EQ(log.lines, (Lines{"Start(hop)", "Mid(a)", "Mid(b)"}));
    Frames(1);
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_TRUE(animator.IsPlaying());
    Frames(1);
    EXPECT_EQ(log.lines.back(), "End(hop)");
    EXPECT_FALSE(animator.IsPlaying());
    Frames(4);
    EXPECT_EQ(log.lines.size(), 4u);
}

TEST_F(ClipAnimatorTest, ALongFrameFiresEverythingItCrossesInOrder) {
    animator.clips = {Clip("hop", 1, false, {{0, "A", ""}, {0.3f, "B", ""}, {0.6f, "C", ""}, {1, "D", ""}})};
    animator.Play("hop");
    app.Step(5);
    EXPECT_EQ(log.lines, (Lines{"A()", "B()", "C()", "D()"}));
}

// Five frames are 1.25 s, two passes of 0.5 s and half of a third. Where passes meet, End comes
// before the next Start.
TEST_F(ClipAnimatorTest, LoopingClipsFireTheirEventsEveryPass) {
    AnimationClip clip = Clip("idle", 0.5f, true, {{0, "Start", "idle"}, {0.5f, "End", "idle"}});
    clip.tracks = {{"", ClipProperty::PositionY, {{0, 0}, {0.5f, 1}}}};
    animator.clips = {clip};
    animator.Play("idle");
    Frames(5);
    EXPECT_EQ(log.lines, (Lines{"Start(idle)", "End(idle)", "Start(idle)", "End(idle)", "Start(idle)"}));
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_FLOAT_EQ(animator.Time(), 0.25f);
    EXPECT_FLOAT_EQ(node.LocalPosition().y, 0.5f);
}

TEST_F(ClipAnimatorTest, EventsAddedAtRunTimeFireLikeConfiguredOnes) {
    animator.clips = {Clip("a", 0.5f, false, {}), Clip("b", 0.25f, false, {{0.25f, "Own", ""}})};
    // AddEvent is called while this loop walks animator.clips, so it must not add to or reorder
    // that list. Own and the completion event of b share the time 0.25, and Own fires first
    // because it was there first.
    for (auto& clip : animator.clips) {
        animator.AddEvent(clip.name, {0, "HandleAnimationStart", clip.name});
        animator.AddEvent(clip.name, {clip.length, "HandleAnimationComplete", clip.name});
    }
    EXPECT_FALSE(animator.AddEvent("nope", {0, "X", ""}));
    animator.Play("a");
    Frames(2);
    animator.Play("b");
    Frames(1);
    EXPECT_EQ(log.lines, (Lines{"HandleAnimationStart(a)", "HandleAnimationComplete(a)",
                                "HandleAnimationStart(b)", "Own()", "HandleAnimationComplete(b)"}));
}

// Switch and Late are due in the same frame, but the Play inside Switch drops Late with the rest
// of a. The events of b wait for the second frame, even though b was started during the first.
TEST_F(ClipAnimatorTest, AHandlerThatSwitchesClipsEndsTheOldClipsEvents) {
    animator.clips = {Clip("a", 1, false, {{0.25f, "Switch", ""}, {0.25f, "Late", ""}}),
                      Clip("b", 1, false, {{0, "StartB", ""}})};
    log.onEvent = [&](const std::string& fn) {
        if (fn != "Switch") return;
        animator.Play("b");
        animator.AddEvent("b", {0, "AddedInHandler", ""});
    };
    animator.Play("a");
    Frames(1);
    EXPECT_EQ(log.lines, (Lines{"Switch()"}));
    Frames(1);
    EXPECT_EQ(log.lines, (Lines{"Switch()", "StartB()", "AddedInHandler()"}));
    EXPECT_EQ(animator.CurrentClip()->name, "b");
}

TEST_F(ClipAnimatorTest, UnknownClipLeavesThePlayingOneAlone) {
    Platform::Log::SetEcho(false);
    animator.clips = {Clip("idle", 1, true, {})};
    animator.Play("idle");
    EXPECT_FALSE(animator.Play("dance"));
    Platform::Log::SetEcho(true);
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_EQ(animator.CurrentClip()->name, "idle");
    // Stop clears the current clip, unlike a clip that runs to its end, which stays current.
    animator.Stop();
    EXPECT_EQ(animator.CurrentClip(), nullptr);
    Frames(2);
    EXPECT_TRUE(log.lines.empty());
}

// Nobody calls Play here. The first step both starts the default clip and advances it, so the time
// is already kDt.
TEST_F(ClipAnimatorTest, DefaultClipStartsAtTheStartStep) {
    Node& other = app.GetWorld().CreateRoot("logo");
    auto& a = other.AddComponent<ClipAnimator>();
    a.clips = {Clip("intro", 1, false, {})};
    a.defaultClip = "intro";
    EXPECT_FALSE(a.IsPlaying());
    Frames(1);
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_FLOAT_EQ(a.Time(), kDt);
}

// In frame one Grow fires at 0.25 and adds an event at 0.125, which the playhead has passed. It
// must neither fire late nor make Grow fire again. Frame two finishes the pass, and frame three
// crosses 0.125 and 0.25, giving Added and then Grow.
TEST_F(ClipAnimatorTest, EventsAddedByAHandlerWaitForTheNextUpdate) {
    animator.clips = {Clip("bounce", 0.5f, true, {{0.25f, "Grow", ""}})};
    bool added = false;
    log.onEvent = [&](const std::string& fn) {
        if (fn != "Grow" || added) return;
        added = true;
        animator.AddEvent("bounce", {0.125f, "Added", ""});
    };
    animator.Play("bounce");
    Frames(3);
    EXPECT_EQ(log.lines, (Lines{"Grow()", "Added()", "Grow()"}));
}
