/*
 * Checks four small value helpers: a sequence matched element by element, a swapper of payloads, a
 * selection and a two-way toggle. The sequence tests carry most of the rules, since it keeps an
 * expectation that shrinks with each match beside an initial list used to refill it. The others
 * pin the values that stand for "nothing selected" and for each toggle state.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CSequence.h"
#include "core/CSwapper.h"
#include "core/SelectState.h"
#include "core/ToggleState.h"

namespace {

using Velto::CSequence;
using Velto::CSwapper;
using Velto::ISwappable;
using Velto::SelectState;
using Velto::ToggleState;

TEST(CSequence, MismatchRestartsWithoutTryingTheWrongElementAgain) {
    CSequence<char> seq({'a', 'b'});
    EXPECT_TRUE(seq.MatchesPeek('a'));
    EXPECT_FALSE(seq.MatchesPeek('c'));
    // One element was used up by 'a'; the mismatch refills the expectation to both, where a plain
    // refusal would leave 1.
    EXPECT_EQ(seq.Count(), 2u);
    // The expectation starts over at 'a', so 'b' no longer fits.
    EXPECT_FALSE(seq.MatchesPeek('b'));
    EXPECT_TRUE(seq.MatchesPeek('a'));
    EXPECT_TRUE(seq.MatchesPeek('b'));
}

TEST(CSequence, AMismatchThatEqualsTheFirstElementDoesNotStartTheNewAttempt) {
    CSequence<char> seq({'a', 'b'});
    EXPECT_TRUE(seq.MatchesPeek('a'));
    EXPECT_FALSE(seq.MatchesPeek('a'));  // 'b' was expected
    // The second 'a' only causes the restart. Had it also counted as the first element of the new
    // attempt, the count would be 1 and 'b' would match next.
    EXPECT_EQ(seq.Count(), 2u);
    EXPECT_FALSE(seq.MatchesPeek('b'));
}

TEST(CSequence, FullyMatchedSequenceRefusesEverythingUntilReset) {
    CSequence<int> seq({1, 2});
    EXPECT_TRUE(seq.MatchesPeek(1));
    EXPECT_TRUE(seq.MatchesPeek(2));
    // Completion leaves the expectation empty and, unlike a mismatch, does not refill it, so even
    // the right first element is refused until ResetSequences.
    EXPECT_FALSE(seq.MatchesPeek(1));
    EXPECT_FALSE(seq.MatchesPeek(2));
    EXPECT_EQ(seq.ResetSequences(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(seq.MatchesPeek(1));
}

TEST(CSequence, AddSequenceAppendsToBothTheExpectationAndTheInitialList) {
    CSequence<int> seq;
    seq.AddSequence(4);
    seq.AddSequence(5);
    EXPECT_EQ(seq.GetInitialSequences(), (std::vector<int>{4, 5}));
    // Dequeuing takes from the expectation without comparing anything, leaving one of the two
    // added elements.
    EXPECT_EQ(seq.DequeueSequence(), 4);
    EXPECT_EQ(seq.Count(), 1u);
}

TEST(CSequence, AddSequencesReplacesTheWholeExpectation) {
    CSequence<int> seq({1, 2, 3});
    EXPECT_TRUE(seq.MatchesPeek(1));
    // The leftover 2 and 3 are discarded, not queued ahead of 7.
    seq.AddSequences({7, 8});
    EXPECT_EQ(seq.Count(), 2u);
    EXPECT_TRUE(seq.MatchesPeek(7));
}

TEST(CSequence, DequeueOnAnEmptyExpectationGivesTheDefault) {
    CSequence<std::string> seq({"x"});
    EXPECT_EQ(seq.DequeueSequence(), "x");
    EXPECT_EQ(seq.DequeueSequence(), "");
    seq.ClearAll();
    EXPECT_TRUE(seq.GetInitialSequences().empty());
    EXPECT_EQ(seq.Count(), 0u);
}

// Hands out its payload by value, so a swap can hold one payload while the other is overwritten.
class Slot : public ISwappable<std::string> {
  public:
    explicit Slot(std::string s) : _data(std::move(s)) {}
    std::string SwapData() const override { return _data; }
    void SetSwapData(std::string data) override { _data = std::move(data); }

  private:
    std::string _data;
};

TEST(CSwapper, ExchangesThePayloadsOfTwoObjects) {
    Slot x("cone"), y("cup");
    CSwapper<std::string>::SetSwap(x, y);
    EXPECT_EQ(x.SwapData(), "cup");
    EXPECT_EQ(y.SwapData(), "cone");
}

TEST(CSwapper, SwappingAnObjectWithItselfLeavesItUnchanged) {
    Slot x("cone");
    // Both reads and both writes hit the same object here, so the payload must come through
    // unharmed when it is written back.
    CSwapper<std::string>::SetSwap(x, x);
    EXPECT_EQ(x.SwapData(), "cone");
}

TEST(SelectState, CreatedEmptyIsNotSelectedAndResetEmptiesIt) {
    SelectState<std::string> state;
    EXPECT_FALSE(state.Selected());
    EXPECT_FALSE(state.Model.has_value());
    // Index 0 is a real selection; -1 is the index that means none.
    state = SelectState<std::string>(0, "mint");
    EXPECT_TRUE(state.Selected());
    state.Reset();
    EXPECT_EQ(state.Idx, -1);
    EXPECT_FALSE(state.Model.has_value());
}

TEST(ToggleState, ToggleFlipsTheStateAndItsIndex) {
    ToggleState toggle(false);
    EXPECT_EQ(toggle.Idx(), 0);
    toggle.Toggle();
    EXPECT_TRUE(toggle.State);
    EXPECT_EQ(toggle.Idx(), 1);
}

}  // namespace
