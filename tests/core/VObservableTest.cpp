/*
 * Pins down the delivery rules of VObservable. Next stores a value and calls the subscribers in
 * the order they subscribed, Broadcast sends the stored value again, and a Subscription names one
 * registration so that it can be removed. Several tests change the subscriber list or the value
 * from inside a callback, where the outcome depends on how a running notification treats such
 * changes.
 */
#include "core/VObservable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Velto::Subscription;
using Velto::VObservable;

TEST(VObservable, StartsWithTheGivenValueAndDoesNotCallBackOnSubscribe) {
    VObservable<int> value(7);
    int calls = 0;
    value.Subscribe([&](int) { ++calls; });
    EXPECT_EQ(value.Value(), 7);
    EXPECT_EQ(calls, 0);
}

// Next doesn't compare with the stored value, so setting true twice gives two calls. Code that
// wants to hear of real changes has to compare first, as VConditional does.
TEST(VObservable, NextWithTheCurrentValueNotifiesAgain) {
    VObservable<bool> flag(false);
    std::vector<bool> seen;
    // Dropping the returned Subscription leaves the registration in place.
    flag.Subscribe([&](bool v) { seen.push_back(v); });
    flag.Next(true);
    flag.Next(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

// Each Subscribe adds its own entry at the end, even for a callable that is already there, so "a"
// is called both before and after "b".
TEST(VObservable, NotifiesInSubscriptionOrderAndTwiceForADoubleSubscription) {
    VObservable<int> value(0);
    std::vector<std::string> order;
    auto a = [&](int) { order.push_back("a"); };
    value.Subscribe(a);
    value.Subscribe([&](int) { order.push_back("b"); });
    value.Subscribe(a);
    value.Next(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "a"}));
}

TEST(VObservable, LateSubscriberMissesTheEarlierValue) {
    VObservable<std::string> lang("en");
    lang.Next("fr");
    std::vector<std::string> seen;
    lang.Subscribe([&](const std::string& v) { seen.push_back(v); });
    EXPECT_TRUE(seen.empty());
    lang.Next("de");
    EXPECT_EQ(seen, (std::vector<std::string>{"de"}));
}

TEST(VObservable, UnsubscribeRemovesOnlyThatSubscription) {
    VObservable<int> value(0);
    int a = 0, b = 0;
    Subscription sa = value.Subscribe([&](int) { ++a; });
    value.Subscribe([&](int) { ++b; });
    value.Unsubscribe(sa);
    value.Next(1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(VObservable, UnsubscribeOfAnUnknownOrRemovedHandleChangesNothing) {
    VObservable<int> value(0);
    int calls = 0;
    Subscription kept = value.Subscribe([&](int) { ++calls; });
    // Belongs to no registration. Removing it, or removing "gone" twice, must leave the other
    // entries and their handles alone.
    Subscription never;
    value.Unsubscribe(never);
    Subscription gone = value.Subscribe([](int) {});
    value.Unsubscribe(gone);
    value.Unsubscribe(gone);
    value.Next(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(kept.Valid());
}

TEST(VObservable, SubscriberMayUnsubscribeItselfDuringNotification) {
    VObservable<int> value(0);
    std::vector<std::string> order;
    // Declared before Subscribe so that the callback can refer to it; it holds the real handle by
    // the time Next runs. Removing the running entry must not make the loop skip its successor, so
    // "other" still gets the first value.
    Subscription self;
    self = value.Subscribe([&](int) {
        order.push_back("self");
        value.Unsubscribe(self);
    });
    value.Subscribe([&](int) { order.push_back("other"); });
    value.Next(1);
    value.Next(2);
    EXPECT_EQ(order, (std::vector<std::string>{"self", "other", "other"}));
}

TEST(VObservable, SubscriberRemovedByAnEarlierOneIsNotCalledAnyMore) {
    // The removed one may already be gone (a listener destroyed by the first callback).
    VObservable<int> value(0);
    int later = 0;
    Subscription victim;
    value.Subscribe([&](int) { value.Unsubscribe(victim); });
    // Subscribed second because order decides this case: the remover has to run before its victim.
    // The removal counts within the running notification, so calling from a copy of the list
    // without checking it again would break this.
    victim = value.Subscribe([&](int) { ++later; });
    value.Next(1);
    EXPECT_EQ(later, 0);
}

TEST(VObservable, SubscriberAddedDuringNotificationWaitsForTheNextOne) {
    VObservable<int> value(0);
    std::vector<int> added;
    // Limits the callback to one addition; otherwise each Next would add another subscriber. The
    // new one misses 1, the value being sent when it joined, and gets 2 first.
    bool once = true;
    value.Subscribe([&](int) {
        if (!once) return;
        once = false;
        value.Subscribe([&](int v) { added.push_back(v); });
    });
    value.Next(1);
    EXPECT_TRUE(added.empty());
    value.Next(2);
    EXPECT_EQ(added, (std::vector<int>{2}));
}

TEST(VObservable, EverySubscriberOfOneNotificationSeesTheSameValue) {
    VObservable<int> value(0);
    std::vector<int> seen;
    value.Subscribe([&](int v) {
        seen.push_back(v);
        // The condition stops the recursion, since the nested call delivers 5 to this same
        // callback.
        if (v == 1) value.Next(5);
    });
    value.Subscribe([&](int v) { seen.push_back(v); });
    value.Next(1);
    // The nested Next reaches both first, then the outer notification continues with its own value.
    EXPECT_EQ(seen, (std::vector<int>{1, 5, 5, 1}));
    // The value is stored before the subscribers are called. Were it stored afterwards, the outer
    // Next would overwrite 5 with 1. A callback's argument can thus be older than Value().
    EXPECT_EQ(value.Value(), 5);
}

TEST(VObservable, BroadcastAndNextWithoutSubscribersOnlyKeepTheValue) {
    VObservable<int> value(3);
    value.Broadcast();
    value.Next(4);
    EXPECT_EQ(value.Value(), 4);
}

TEST(VObservable, BroadcastResendsTheCurrentValue) {
    VObservable<int> value(3);
    std::vector<int> seen;
    value.Subscribe([&](int v) { seen.push_back(v); });
    value.Broadcast();
    EXPECT_EQ(seen, (std::vector<int>{3}));
}

TEST(VObservable, ClearDropsEverySubscriber) {
    VObservable<int> value(0);
    int calls = 0;
    value.Subscribe([&](int) { ++calls; });
    value.Subscribe([&](int) { ++calls; });
    value.Clear();
    value.Next(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(value.HasSubscribers());
}

TEST(VObservable, SubscriptionsSurviveAMoveOfTheObservable) {
    VObservable<int> value(0);
    int seen = 0;
    value.Subscribe([&](int v) { seen = v; });
    // The subscriber list travels with the move, so listeners needn't subscribe again.
    VObservable<int> moved(std::move(value));
    moved.Next(9);
    EXPECT_EQ(seen, 9);
}

}  // namespace
