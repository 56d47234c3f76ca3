/*
 * Checks the step tracker and the periodic scheduler, both of which advance by the time passed to
 * Tick. The tracker also catches up after a pause of the app, which it measures on the platform
 * clock; the fixture replaces that clock with nowMs, so a long absence costs no real waiting.
 * Ticking and being away are therefore separate: Tick moves ticked, SpendInBackground moves nowMs.
 * Log entries carry the ticked seconds, so an event caused by a pause shows the time before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/App.h"
#include "platform/base/Clock.h"
#include "shell/TikoScheduler.h"
#include "shell/TikoTimeTracker.h"

using Platform::App;
using Tiko::TikoScheduler;
using Tiko::TikoTimeTracker;
using Log = std::vector<std::string>;

namespace {

class TimeTrackerTest : public ::testing::Test {
  protected:
    TimeTrackerTest() {
        Platform::Clock::SetOverride([this] { return nowMs; });
    }
    // The override captures this fixture and the clock is global, so it has to be removed before
    // the fixture goes.
    ~TimeTrackerTest() override { Platform::Clock::SetOverride(nullptr); }

    // Steps of 10, 20 and 30 seconds: step 1 starts at 10 s, step 2 at 30 s, the end is at 60 s.
    TikoTimeTracker& Make(int initDuration = 0, int lastStepIdx = 0) {
        // The old subscriptions belong to the tracker that emplace is about to destroy, so they
        // are released first.
        subs.clear();
        tracker.emplace(TikoTimeTracker::Options{initDuration, lastStepIdx, {10, 20, 30}});
        subs.emplace_back(tracker->OnChangeStep += [this](int step) {
            log.push_back("step " + std::to_string(step) + " @" + Seconds());
        });
        subs.emplace_back(tracker->OnDone += [this] { log.push_back("done @" + Seconds()); });
        subs.emplace_back(tracker->Progress.Subscribe([this](auto) { ++progressEvents; }));
        return *tracker;
    }
    void Tick(float seconds) {
        for (float t = 0; t < seconds; t += 0.5f) {
            // Counted before the tracker is ticked, so a callback raised inside Tick logs the time
            // just reached. Steps of 0.5 add up exactly in a float.
            ticked += 0.5f;
            tracker->Tick(0.5f);
        }
    }
    void SpendInBackground(double seconds) {
        app.SetPaused(true);
        nowMs += seconds * 1000;
        app.SetPaused(false);
    }
    std::string Seconds() const { return std::to_string(static_cast<int>(ticked)); }

    App app;
    double nowMs = 5'000'000;
    std::optional<TikoTimeTracker> tracker;
    std::vector<Velto::ScopedSubscription> subs;
    Log log;
    float ticked = 0;
    int progressEvents = 0;
};

}  // namespace

TEST_F(TimeTrackerTest, EntersEachStepWhenItsTimeIsReachedAndEndsWithAFullProgress) {
    auto& t = Make();
    EXPECT_FALSE(t.Progress.Value().has_value());
    Tick(12.5f);
    // The duration is cut to whole seconds while the fraction keeps the half: 12 and 12.5 / 60.
    // The remaining time follows the whole seconds, 60 - 12 = 48.
    EXPECT_EQ(t.Progress.Value(), (TikoTimeTracker::ProgressEv{12, 12.5f / 60}));
    EXPECT_EQ(t.RemainingTime(), 48);
    EXPECT_EQ(t.RemainingTimeStr(), "48s");
    // This goes on to 70 s, ten past the total, so it also shows that progress stops at 60 and the
    // end is told once.
    Tick(57.5f);
    EXPECT_EQ(log, (Log{"step 1 @10", "step 2 @30", "done @60"}));
    EXPECT_EQ(t.Progress.Value(), (TikoTimeTracker::ProgressEv{60, 1}));
    EXPECT_EQ(t.RemainingTime(), 0);

    const int before = progressEvents;
    Tick(5);
    SpendInBackground(100);
    EXPECT_EQ(progressEvents, before) << "nothing after the end";
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TimeTrackerTest, CatchesUpWithWholeSecondsSpentInTheBackground) {
    struct Case {
        const char* what;
        double away;
        Log events;
        int remaining;
        int published;  // whole seconds of the latest progress
    };
    const Case cases[] = {
        {"a long pause skips to the step it reaches, told once", 25, {"step 2 @5"}, 30, 30},
        {"less than a second adds nothing", 0.8, {}, 55, 5},
        {"fractions of a second are dropped", 5.9, {"step 1 @5"}, 50, 10},
        {"a pause past the total ends the run", 1e9, {"done @5"}, 0, 60},
    };
    // Every case starts at 5 s. Away for 25 s reaches 30 s, the start of step 2, and step 1 is
    // passed over in silence; 5.9 s counts as 5 and reaches 10 s, the start of step 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        ticked = 0;
        auto& t = Make();
        Tick(5);
        SpendInBackground(c.away);
        EXPECT_EQ(log, c.events);
        EXPECT_EQ(t.RemainingTime(), c.remaining);
        EXPECT_EQ(t.Progress.Value()->Duration, c.published);

        // The same pause is not counted twice.
        nowMs += 20'000;
        // Resuming with no new pause before it must add nothing, though the clock has moved on by
        // 20 s.
        t.Resume();
        EXPECT_EQ(log, c.events);
        EXPECT_EQ(t.RemainingTime(), c.remaining);
    }
}

TEST_F(TimeTrackerTest, StartsFromTheTimeAndStepAlreadyReached) {
    auto& t = Make(15, 1);
    EXPECT_EQ(t.CurStepIdx(), 1);
    EXPECT_EQ(t.RemainingTime(), 45);
    // 15 s already spent plus 15 ticked make 30 s, where step 2 begins; the log says 15 because it
    // counts ticked time alone.
    Tick(15);
    EXPECT_EQ(log, (Log{"step 2 @15"})) << "step 1 is not entered again";
}

TEST_F(TimeTrackerTest, AnEmptyRunIsOverFromTheStart) {
    TikoTimeTracker t({});
    int events = 0;
    Velto::ScopedSubscription done = t.OnDone += [&] { ++events; };
    Velto::ScopedSubscription progress = t.Progress.Subscribe([&](auto) { ++events; });
    t.Tick(1);
    EXPECT_TRUE(t.IsDone());
    // With no steps the total is zero, so the fraction is defined as 1 rather than worked out as 0
    // / 0.
    EXPECT_EQ(t.Percentage(), 1);
    EXPECT_EQ(events, 0);
}

TEST(TikoScheduler, FiresEveryPeriodOfTickedTimeWithoutDrifting) {
    struct Case {
        float period, dt;
        std::vector<int> firingTicks;
    };
    // A tick that passes the end starts the next period from zero.
    for (const Case& c : {Case{2, 0.5f, {4, 8, 12}}, Case{1, 0.3f, {4, 8, 12}}}) {
        SCOPED_TRACE(c.period);
        TikoScheduler s(c.period);
        std::vector<int> fired;
        int tick = 0;
        Velto::ScopedSubscription sub = s.OnReset += [&] { fired.push_back(tick); };
        for (tick = 1; tick <= 13; ++tick) s.Tick(c.dt);
        EXPECT_EQ(fired, c.firingTicks);
    }
}

TEST(TikoScheduler, ResetStartsThePeriodAgainWithoutFiring) {
    TikoScheduler s(2);
    int fired = 0;
    Velto::ScopedSubscription sub = s.OnReset += [&] { ++fired; };
    for (int i = 0; i < 3; ++i) s.Tick(0.5f);
    // 1.5 s have passed here. Without the reset the next tick would complete the 2 s period; with
    // it, four more ticks are needed.
    s.Reset();
    for (int i = 0; i < 3; ++i) s.Tick(0.5f);
    EXPECT_EQ(fired, 0);
    s.Tick(0.5f);
    EXPECT_EQ(fired, 1);
}
