/*
 * Checks how CMessenger registers observers and routes a broadcast to them by message type. Each
 * test hands a Log by reference to observers that append a line per call, registers them by
 * address and broadcasts; the recorded lines then show who was called and in which order. The
 * messenger is given plain pointers to locals, so the tests broadcast only while those observers
 * are in scope.
 */
#include "core/CMessenger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Velto::CMessenger;
using Velto::IObserver;

struct Scored {
    int points;
};
struct Paused {};

struct Log {
    std::vector<std::string> lines;
};

class ScoreWatcher : public IObserver<Scored> {
  public:
    ScoreWatcher(Log& log, std::string name) : _log(log), _name(std::move(name)) {}
    void ReceiveMessage(const Scored& ev) override {
        _log.lines.push_back(_name + ":" + std::to_string(ev.points));
    }

  private:
    Log& _log;
    std::string _name;
};

class PauseWatcher : public IObserver<Paused> {
  public:
    explicit PauseWatcher(Log& log) : _log(log) {}
    void ReceiveMessage(const Paused&) override { _log.lines.push_back("paused"); }

  private:
    Log& _log;
};

// Implements two observer bases, so a single AddObserver call has to make it reachable for both
// message types.
class BothWatcher : public IObserver<Scored>, public IObserver<Paused> {
  public:
    explicit BothWatcher(Log& log) : _log(log) {}
    void ReceiveMessage(const Scored&) override { _log.lines.push_back("both:scored"); }
    void ReceiveMessage(const Paused&) override { _log.lines.push_back("both:paused"); }

  private:
    Log& _log;
};

TEST(CMessenger, DeliversOnlyToObserversOfThatMessageTypeInInsertionOrder) {
    Log log;
    ScoreWatcher first(log, "first");
    PauseWatcher pause(log);
    ScoreWatcher second(log, "second");
    BothWatcher both(log);
    CMessenger messenger;
    messenger.AddObserver(&first);
    messenger.AddObserver(&pause);
    messenger.AddObserver(&second);
    messenger.AddObserver(&both);

    // Scored reaches first, second and both, skipping pause; Paused then reaches pause before
    // both, again in the order they were added.
    messenger.BroadcastMessage(Scored{3});
    messenger.BroadcastMessage(Paused{});
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"first:3", "second:3", "both:scored", "paused", "both:paused"}));
}

TEST(CMessenger, AddingTwiceKeepsOneEntry) {
    Log log;
    ScoreWatcher w(log, "w");
    CMessenger messenger;
    messenger.AddObserver(&w);
    messenger.AddObserver(&w);
    messenger.BroadcastMessage(Scored{1});
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(CMessenger, RemoveReportsWhetherTheObserverWasPresent) {
    Log log;
    ScoreWatcher w(log, "w");
    CMessenger messenger;
    EXPECT_FALSE(messenger.RemoveObserver(&w));
    messenger.AddObserver(&w);
    EXPECT_TRUE(messenger.RemoveObserver(&w));
    EXPECT_FALSE(messenger.RemoveObserver(&w));
    // Broadcasting after the removal shows that the entry is really gone, not just reported as
    // removed.
    messenger.BroadcastMessage(Scored{1});
    EXPECT_TRUE(log.lines.empty());
}

TEST(CMessenger, ClearRemovesEveryObserver) {
    Log log;
    ScoreWatcher w(log, "w");
    CMessenger messenger;
    messenger.AddObserver(&w);
    messenger.Clear();
    messenger.BroadcastMessage(Scored{1});
    EXPECT_TRUE(log.lines.empty());
}

// Removes another observer from inside its own callback, so the set of observers changes while a
// broadcast is still running.
class Unhooker : public IObserver<Scored> {
  public:
    Unhooker(CMessenger& m, IObserver<>* victim, Log& log) : _m(m), _victim(victim), _log(log) {}
    void ReceiveMessage(const Scored&) override {
        _log.lines.push_back("unhooker");
        _m.RemoveObserver(_victim);
    }

  private:
    CMessenger& _m;
    IObserver<>* _victim;
    Log& _log;
};

TEST(CMessenger, ObserverRemovedDuringABroadcastIsNotCalledAfterItsRemoval) {
    Log log;
    CMessenger messenger;
    ScoreWatcher victim(log, "victim");
    Unhooker unhooker(messenger, &victim, log);
    // unhooker has to be added first so that it runs before victim. In the opposite order victim
    // would already have logged its line when the removal came.
    messenger.AddObserver(&unhooker);
    messenger.AddObserver(&victim);
    messenger.BroadcastMessage(Scored{1});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"unhooker"}));
}

}  // namespace
