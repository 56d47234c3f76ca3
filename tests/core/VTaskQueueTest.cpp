/*
 * Steps a task queue by hand to pin down when tasks run, how progress is reported and what becomes
 * of a batch given while the queue is busy. ImmediateQueue passes each batch straight to AddTasks,
 * and UpdateSystem then takes the front task through its setup, its two delays and its callback.
 * The scene helpers' tasks only request a load, which the app's next Step carries out.
 */
#include <gtest/gtest.h>

#include "core/VCoreExt.h"
#include "core/VEngine.h"
#include "core/VTaskQueue.h"
#include "platform/App.h"

using Velto::Tasks::VTaskQueue;
using Task = VTaskQueue::Task;

namespace {

/// The simplest queue: a batch is queued as soon as it is given.
class ImmediateQueue : public VTaskQueue {
  public:
    void Load(std::vector<Task> tasks) override {
        ++loads;
        // Has to be read before the move below, which may leave the vector empty.
        lastBatchSize = tasks.size();
        AddTasks(std::move(tasks));
    }
    int loads = 0;
    std::size_t lastBatchSize = 0;
};

struct ProgressSeen {
    int cur = -1, max = -1;
};

}  // namespace

// A delay must be exceeded, not just reached, so a delay of zero still costs an update: one to set
// up and one for each of the two delays make three.
TEST(VTaskQueue, ATaskWithNoDelaysRunsDuringTheThirdUpdate) {
    ImmediateQueue q;
    int runs = 0;
    q.Load({Task([&] { ++runs; })});
    ASSERT_TRUE(q.Progress.Value().has_value());
    EXPECT_EQ(q.Progress.Value()->Cur(), 0);
    EXPECT_EQ(q.Progress.Value()->Max(), 1);
    EXPECT_TRUE(q.IsBusy());
    q.UpdateSystem(0.016f);
    q.UpdateSystem(0.016f);
    EXPECT_EQ(runs, 0);
    q.UpdateSystem(0.016f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(q.Progress.Value()->IsFull());
    EXPECT_FALSE(q.IsBusy());
}

TEST(VTaskQueue, DelaysAddUpAndTheFirstFrameAtTheFrontIsNotCounted) {
    ImmediateQueue q;
    int at = -1, frame = 0;
    q.Load({Task([&] { at = frame; }, 0.5f, 0.25f)});
    // Frame 1 only sets up; 0.1 s frames then need > 0.5 (6 frames) and > 0.25 (3 frames).
    for (frame = 1; frame <= 20 && at < 0; ++frame) q.UpdateSystem(0.1f);
    EXPECT_EQ(at, 1 + 6 + 3);
}

TEST(VTaskQueue, TasksRunInOrderAndProgressIsReportedAfterEachCallback) {
    ImmediateQueue q;
    std::vector<std::string> log;
    // Subscribed before Load so that the "progress 0/2" sent on queueing is seen too.
    Velto::ScopedSubscription sub = q.Progress.Subscribe([&](std::optional<Velto::CapacityData> p) {
        log.push_back("progress " + std::to_string(p->Cur()) + "/" + std::to_string(p->Max()));
    });
    q.Load({Task([&] { log.push_back("first"); }), Task([&] { log.push_back("second"); })});
    for (int i = 0; i < 6; ++i) q.UpdateSystem(0.016f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"progress 0/2", "first", "progress 1/2", "second", "progress 2/2"}));
}

TEST(VTaskQueue, ABatchGivenWhileBusyIsIgnored) {
    ImmediateQueue q;
    int a = 0, b = 0;
    q.Load({Task([&] { ++a; })});
    // Refused as a whole, not queued behind the first: Max stays 1. Three tasks would need nine
    // updates, so the ten below would have run them had they been accepted.
    q.Load({Task([&] { ++b; }), Task([&] { ++b; })});
    EXPECT_EQ(q.Progress.Value()->Max(), 1);
    for (int i = 0; i < 10; ++i) q.UpdateSystem(0.016f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    q.AddTasks({});
    EXPECT_FALSE(q.IsBusy()) << "an empty batch changes nothing";
}

TEST(VTaskQueue, ABatchQueuedFromInsideTheLastTaskIsIgnoredToo) {
    ImmediateQueue q;
    int inner = 0;
    // The queue still counts as busy while its last callback runs, so a task can't chain a further
    // batch this way.
    q.Load({Task([&] { q.Load({Task([&] { ++inner; })}); })});
    for (int i = 0; i < 10; ++i) q.UpdateSystem(0.016f);
    EXPECT_EQ(inner, 0);
    EXPECT_FALSE(q.IsBusy());
}

TEST(VCoreExt, LoadSceneBuildsOneTaskOrTwoWithTheActionFirst) {
    Platform::App app;
    app.Scenes().Register({"Menu", [](Platform::World& w) { w.CreateRoot("menu"); }});
    app.Scenes().Register({"Game", [](Platform::World& w) { w.CreateRoot("game"); }});
    app.Boot();
    ImmediateQueue q;
    Velto::VCoreExt::LoadScene(q, "Game");
    EXPECT_EQ(q.lastBatchSize, 1u);
    for (int i = 0; i < 3; ++i) q.UpdateSystem(0.016f);
    app.Step(0.016f);
    EXPECT_EQ(app.Scenes().ActiveScene().name, "Game");

    std::string seenScene;
    Velto::VCoreExt::LoadScene(q, "Menu", [&] { seenScene = app.Scenes().ActiveScene().name; });
    EXPECT_EQ(q.lastBatchSize, 2u);
    // Three updates for the action and three for the load request.
    for (int i = 0; i < 6; ++i) q.UpdateSystem(0.016f);
    app.Step(0.016f);
    EXPECT_EQ(seenScene, "Game") << "the action runs before the load";
    EXPECT_EQ(app.Scenes().ActiveScene().name, "Menu");

    Velto::VCoreExt::RestartScene(q);
    for (int i = 0; i < 3; ++i) q.UpdateSystem(0.016f);
    EXPECT_TRUE(app.Scenes().HasPendingLoad());
}
