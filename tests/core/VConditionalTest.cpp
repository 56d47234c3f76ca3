/*
 * Pins down how a VConditional compares candidate values with the observables it holds and writes
 * a difference back. The fixture shares two observables, starting at 1 and 2, with the watcher and
 * counts the watcher's OnChange apart from the notifications of each observable. A test calls
 * Check and then reads both values and counters, which shows whether an update went through the
 * observable itself.
 */
#include "core/VConditional.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

using Velto::VConditional;
using Velto::VObservable;

struct IntPair {
    int x = 0, y = 0;
    // Covers both members, so a pair counts as changed when just y differs.
    bool operator==(const IntPair&) const = default;
};

class VConditionalTest : public ::testing::Test {
  protected:
    std::shared_ptr<VObservable<int>> a = std::make_shared<VObservable<int>>(1);
    std::shared_ptr<VObservable<int>> b = std::make_shared<VObservable<int>>(2);
    VConditional<int> watcher{a, b};
    int changes = 0;
    int aNotified = 0, bNotified = 0;

    void SetUp() override {
        watcher.OnChange += [this] { ++changes; };
        a->Subscribe([this](int) { ++aNotified; });
        b->Subscribe([this](int) { ++bNotified; });
    }
};

TEST_F(VConditionalTest, KeepsTheObservablesInTheGivenOrder) {
    ASSERT_EQ(watcher.Values().size(), 2u);
    EXPECT_EQ(watcher.Values()[0], a);
    EXPECT_EQ(watcher.Values()[1], b);
}

TEST_F(VConditionalTest, CandidatesOfTheWrongLengthDoNothing) {
    watcher.Check({5});
    watcher.Check({5, 6, 7});
    EXPECT_EQ(a->Value(), 1);
    EXPECT_EQ(b->Value(), 2);
    EXPECT_EQ(changes, 0);
}

TEST_F(VConditionalTest, EqualCandidatesDoNothing) {
    watcher.Check(1, 2);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(aNotified + bNotified, 0);
}

// One Check writes the first differing index and leaves the rest: from (1, 2), checking (5, 6)
// gives (5, 2), the same call again gives (5, 6), and a third finds nothing to do. A caller that
// wants several values in step has to keep checking.
TEST_F(VConditionalTest, TwoDifferingIndicesAreUpdatedOnePerCheck) {
    watcher.Check(5, 6);
    EXPECT_EQ(a->Value(), 5);
    EXPECT_EQ(b->Value(), 2);
    EXPECT_EQ(aNotified, 1);
    EXPECT_EQ(bNotified, 0);
    EXPECT_EQ(changes, 1);

    watcher.Check(5, 6);
    EXPECT_EQ(b->Value(), 6);
    EXPECT_EQ(bNotified, 1);
    EXPECT_EQ(changes, 2);

    watcher.Check(5, 6);
    EXPECT_EQ(changes, 2);
}

TEST_F(VConditionalTest, OnlyALaterIndexDiffering) {
    watcher.Check(1, 9);
    EXPECT_EQ(aNotified, 0);
    EXPECT_EQ(b->Value(), 9);
    EXPECT_EQ(changes, 1);
}

TEST(VConditional, ComparesAPairComponentWise) {
    // The screen-size watcher: one observable holding width and height.
    auto size = VConditional<IntPair>::FromValues({IntPair{800, 600}});
    int changes = 0;
    size.OnChange += [&] { ++changes; };
    size.Check(IntPair{800, 600});
    EXPECT_EQ(changes, 0);
    size.Check(IntPair{800, 480});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(size.Values()[0]->Value(), (IntPair{800, 480}));
}

TEST(VConditional, CheckWithoutAnOnChangeSubscriberStillUpdates) {
    auto watcher = VConditional<int>::FromValues({1});
    watcher.Check(3);
    EXPECT_EQ(watcher.Values()[0]->Value(), 3);
}

}  // namespace
