/*
 * Checks what happens to an Event's subscribers when they are added, removed or destroyed around a
 * raise. Subscribing with += gives a handle, which ends the subscription through -= or
 * Unsubscribe, or on scope exit when held by a ScopedSubscription. Lambdas count their calls in
 * local variables, which the tests compare after each raise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/input/Event.h"

using Platform::Event;
using Platform::ScopedSubscription;

TEST(Event, RaisesInSubscriptionOrderAndUnsubscribesByHandle) {
    Event<int> e;
    std::vector<int> seen;
    auto a = e += [&](int v) { seen.push_back(v); };
    auto b = e += [&](int v) { seen.push_back(v * 10); };
    e(1);
    e -= a;
    e(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
    EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, CallbacksAddedDuringARaiseWaitAndRemovedOnesAreSkipped) {
    Event<> e;
    int later = 0, removed = 0;
    Platform::Subscription victim;
    e += [&] {
        e += [&] { ++later; };
        victim.Unsubscribe();
    };
    victim = e += [&] { ++removed; };
    // This raise adds one subscriber and removes the victim before its turn, so both counters stay
    // 0. The next raise reaches the added one once.
    e();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(removed, 0);
    e();
    EXPECT_EQ(later, 1);
}

TEST(Event, TheOwnerMayBeDestroyedByItsOwnCallback) {
    struct Owner {
        Event<> OnDone;
    };
    auto owner = std::make_unique<Owner>();
    int second = 0;
    owner->OnDone += [&] { owner.reset(); };
    owner->OnDone += [&] { ++second; };
    owner->OnDone();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(second, 1) << "everyone present when the raise began is still told";
}

TEST(Event, AScopedSubscriptionEndsWithItsHolderAndSurvivesTheEvent) {
    std::optional<Event<>> e;
    e.emplace();
    int calls = 0;
    {
        ScopedSubscription s = *e += [&] { ++calls; };
        (*e)();
    }
    (*e)();
    EXPECT_EQ(calls, 1);
    ScopedSubscription outlives = *e += [&] { ++calls; };
    e.reset();  // the subscription must not touch the dead event when it goes
}
