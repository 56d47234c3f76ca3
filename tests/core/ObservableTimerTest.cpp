/*
 * Drives two kinds of timer with hand-picked time steps and checks which callbacks they raise, and
 * when. No real clock is involved: each test feeds its own dt values and compares what the
 * handlers counted or stored. Some tests replace or destroy a timer from inside its own callback,
 * so an update has to survive losing the object it runs on.
 */
#include "core/ObservableTimer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/PeriodicTimer.h"

namespace {

using Velto::Chrono::ObservableTimer;
using Velto::Chrono::PeriodicTimer;

// The handlers capture this, so a recorder must stay at the same address for as long as the
// attached timer can raise events.
struct Recorder {
    std::vector<float> progress;
    int done = 0;
    int resets = 0;
    void Attach(ObservableTimer& t) {
        t.Progress += [this](float p) { progress.push_back(p); };
        t.OnDone += [this] { ++done; };
        t.OnReset += [this] { ++resets; };
    }
};

TEST(ObservableTimer, ReportsProgressThenOneAndDoneOnceOnTheEndingUpdate) {
    ObservableTimer timer(2.0f);
    Recorder r;
    r.Attach(timer);
    EXPECT_TRUE(timer.UpdateTimer(1.0f));
    // The total is now 2.5 of 2.0, yet the reported progress is 1.0 and not 1.25. The third update
    // adds neither progress nor a second end.
    EXPECT_FALSE(timer.UpdateTimer(1.5f));
    EXPECT_FALSE(timer.UpdateTimer(1.0f));
    EXPECT_EQ(r.progress, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(r.done, 1);
}

TEST(ObservableTimer, ResetRunsAgainWithTheNewDurationAndRaisesOnReset) {
    ObservableTimer timer(1.0f);
    Recorder r;
    r.Attach(timer);
    timer.UpdateTimer(2.0f);
    timer.Reset(4.0f);
    EXPECT_EQ(r.resets, 1);
    // Progress counts from zero against the new duration: 1.0 of 4.0 gives 0.25, with nothing left
    // of the earlier 2.0.
    EXPECT_TRUE(timer.UpdateTimer(1.0f));
    EXPECT_FLOAT_EQ(r.progress.back(), 0.25f);
}

TEST(ObservableTimer, OwnerMayReplaceTheTimerFromItsOnDone) {
    // The usual chained wait: the end of one timer starts the next one in the same slot.
    std::optional<ObservableTimer> slot(std::in_place, 1.0f);
    int ends = 0;
    // A std::function held by reference lets the handler arm its successor. The order inside
    // matters: emplace destroys the timer that is raising OnDone and builds one without
    // subscribers, so arm must come after it.
    std::function<void()> arm = [&] {
        slot->OnDone += [&] {
            ++ends;
            slot.emplace(1.0f);
            arm();
        };
    };
    arm();
    for (int i = 0; i < 3; ++i) slot->UpdateTimer(1.5f);
    EXPECT_EQ(ends, 3);
}

TEST(ObservableTimer, OwnerMayDropTheTimerFromItsOnDone) {
    auto timer = std::make_unique<ObservableTimer>(1.0f);
    // The timer is gone while UpdateTimer is still on the stack, so the update must not touch its
    // members after this handler returns.
    timer->OnDone += [&] { timer.reset(); };
    timer->UpdateTimer(2.0f);
    EXPECT_EQ(timer, nullptr);
}

struct PeriodicCase {
    int repeat;
    int updates;
    int expectedCalls;
};

void PrintTo(const PeriodicCase& c, std::ostream* os) {
    *os << "repeat " << c.repeat << ", " << c.updates << " updates";
}

class PeriodicTimerRepeat : public ::testing::TestWithParam<PeriodicCase> {};

TEST_P(PeriodicTimerRepeat, CallsBackOncePerCountedPeriod) {
    const auto c = GetParam();
    int calls = 0;
    PeriodicTimer timer(1.0f, c.repeat, [&] { ++calls; });
    for (int i = 0; i < c.updates; ++i) timer.Update(1.1f);
    EXPECT_EQ(calls, c.expectedCalls);
}

// A step of 1.1 passes the 1.0 period on each update, so calls equal updates until the repeat
// count caps them. Zero never calls and a negative count has no cap.
INSTANTIATE_TEST_SUITE_P(Cases, PeriodicTimerRepeat,
                         ::testing::Values(PeriodicCase{2, 5, 2}, PeriodicCase{0, 5, 0},
                                           PeriodicCase{1, 1, 1}, PeriodicCase{-1, 7, 7}),
                         [](const auto& i) {
                             // Test names cannot hold a minus sign, so a negative repeat becomes a
                             // word; {2, 5, 2} is named Repeat2Over5.
                             return (i.param.repeat < 0 ? std::string("Endless")
                                                        : "Repeat" + std::to_string(i.param.repeat)) +
                                    "Over" + std::to_string(i.param.updates);
                         });

TEST(PeriodicTimer, CountedTimerStopsAfterOneSilentExtraPeriod) {
    std::vector<int> callsAtUpdate;
    int calls = 0;
    PeriodicTimer timer(1.0f, 2, [&] { ++calls; });
    for (int i = 0; i < 4; ++i) {
        timer.Update(1.1f);
        callsAtUpdate.push_back(calls);
        // The timer still runs right after its second and last counted call; only a further
        // period, which makes no call, ends it.
        if (i < 2) {
            EXPECT_TRUE(timer.IsRunning());
        }
    }
    EXPECT_EQ(callsAtUpdate, (std::vector<int>{1, 2, 2, 2}));
    EXPECT_FALSE(timer.IsRunning());
}

TEST(PeriodicTimer, DropsTheOvershootOfEachPeriod) {
    int calls = 0;
    PeriodicTimer timer(1.0f, [&] { ++calls; });
    timer.Update(1.9f);  // ends the first period; its 0.9 s overshoot is not carried
    // Had the overshoot been carried, 0.9 + 0.9 would pass 1.0 and call here. Starting from zero,
    // the period ends only at 0.9 + 0.2 = 1.1.
    timer.Update(0.9f);
    EXPECT_EQ(calls, 1);
    timer.Update(0.2f);
    EXPECT_EQ(calls, 2);
}

TEST(PeriodicTimer, CallbackMayDropTheTimer) {
    int calls = 0;
    std::unique_ptr<PeriodicTimer> timer;
    timer = std::make_unique<PeriodicTimer>(1.0f, [&] {
        ++calls;
        timer.reset();
    });
    timer->Update(2.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(timer, nullptr);
}

}  // namespace
