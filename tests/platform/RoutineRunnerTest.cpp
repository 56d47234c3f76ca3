#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/App.h"
#include "platform/base/RoutineRunner.h"
#include "platform/scene/Node.h"

using Platform::App;
using Platform::NextFrame;
using Platform::Node;
using Platform::Routine;
using Platform::RoutineRunner;
using Platform::WaitUntil;
using Log = std::vector<std::string>;

namespace {

struct LocalsGone {
    Log* log;
    std::string tag;
    ~LocalsGone() { log->push_back(tag + ":gone"); }
};

Routine Steps(Log* log, std::string tag) {
    LocalsGone locals{log, tag};
    log->push_back(tag + ":1");
    co_await NextFrame{};
    log->push_back(tag + ":2");
    co_await NextFrame{};
    log->push_back(tag + ":3");
}

class RoutineRunnerTest : public ::testing::Test {
  protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step(1 / 60.0f);
    }
    App app;
    Node& node = app.GetWorld().CreateRoot("Runner");
    RoutineRunner& runner = RoutineRunner::On(node);
    Log log;
};

}  // namespace

TEST_F(RoutineRunnerTest, ARoutineRunsToItsFirstWaitWhenStartedThenOnePartPerFrame) {
    EXPECT_EQ(&RoutineRunner::On(node), &runner) << "one runner per node";
    runner.Start(Steps(&log, "r"));
    EXPECT_EQ(log, (Log{"r:1"}));
    Frames(1);
    EXPECT_EQ(log, (Log{"r:1", "r:2"}));
    Frames(1);
    EXPECT_EQ(log, (Log{"r:1", "r:2", "r:3", "r:gone"}));
    EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST_F(RoutineRunnerTest, AWaitHoldsTheRoutineUntilItsConditionHoldsAndCostsNoFrameWhenItAlreadyDoes) {
    bool ready = false;
    auto waiting = [](Log* log, bool* ready) -> Routine {
        co_await WaitUntil{[ready] { return *ready; }};
        log->push_back("ready");
        co_await WaitUntil{[] { return true; }};
        log->push_back("no wait");
    };
    runner.Start(waiting(&log, &ready));
    Frames(3);
    EXPECT_TRUE(log.empty());
    ready = true;
    Frames(1);
    EXPECT_EQ(log, (Log{"ready", "no wait"}));
}

TEST_F(RoutineRunnerTest, RoutinesWaitWhileTheirNodeIsInactiveAndEndUnfinishedWithIt) {
    runner.Start(Steps(&log, "r"));
    node.SetActive(false);
    Frames(3);
    EXPECT_EQ(log, (Log{"r:1"}));
    node.SetActive(true);
    Frames(1);
    EXPECT_EQ(log, (Log{"r:1", "r:2"}));
    Node::Destroy(&node);
    Frames(1);
    EXPECT_EQ(log, (Log{"r:1", "r:2", "r:gone"}));
}

TEST_F(RoutineRunnerTest, ARoutineMayStopEveryRoutineOfItsRunnerAndStartANewOne) {
    auto restart = [](RoutineRunner* runner, Log* log) -> Routine {
        LocalsGone locals{log, "restarter"};
        co_await NextFrame{};
        runner->StopAll();
        runner->Start(Steps(log, "new"));
        log->push_back("restarted");
        co_await NextFrame{};
        log->push_back("restarter went on");
    };
    runner.Start(restart(&runner, &log));
    runner.Start(Steps(&log, "old"));
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (Log{"new:1", "restarted", "restarter:gone", "old:gone"}));
    Frames(2);
    EXPECT_EQ(log, (Log{"new:1", "restarted", "restarter:gone", "old:gone", "new:2", "new:3", "new:gone"}));
}
