/*
 * Checks how the help turns its two pages, closes on the turn after the last one and starts over
 * when reopened. The fixture opens the book once and counts the hide and page-change events, so
 * tests can compare what is visible with what was announced.
 */
#include "icecream/ZeliHudHelp.h"

#include <gtest/gtest.h>

#include "icecream/BookRig.h"

namespace {

using BookTest::BookRig;

class ZeliHudHelpTest : public BookRig {
  protected:
    void SetUp() override {
        BookRig::SetUp();
        Start(Recipes(3));
        Open();
        _hide = Help().OnHide += [this] { ++hides; };
        _change = Help().OnChangePage += [this](int page) { changes.push_back(page); };
    }
    bool PageShown(int i) const { return Help().pages[static_cast<std::size_t>(i)]->GetNode().ActiveSelf(); }

    int hides = 0;
    std::vector<int> changes;

  private:
    // Declared after the counters, so the subscriptions end before the values their callbacks
    // write to are destroyed.
    Velto::ScopedSubscription _hide;
    Velto::ScopedSubscription _change;
};

TEST_F(ZeliHudHelpTest, TwoPagesReadOneThenTwoAndTheNextTurnCloses) {
    Book().ShowHelp();
    EXPECT_EQ(Help().txtPage->text, "1/2");
    EXPECT_TRUE(PageShown(0));
    EXPECT_FALSE(PageShown(1));

    Help().NextPage();
    EXPECT_EQ(Help().txtPage->text, "2/2");
    EXPECT_FALSE(PageShown(0));
    EXPECT_TRUE(PageShown(1));
    // The event carries the zero-based page, so "2/2" is reported as 1. The closing turn adds no
    // entry.
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_EQ(hides, 0);

    Help().NextPage();
    EXPECT_FALSE(Help().GetNode().ActiveSelf());
    EXPECT_FALSE(PageShown(0));
    EXPECT_FALSE(PageShown(1));
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(changes, std::vector<int>{1});
}

TEST_F(ZeliHudHelpTest, EveryOpeningStartsOnTheFirstPage) {
    Book().ShowHelp();
    Help().NextPage();
    Help().Show(false);
    EXPECT_EQ(hides, 1);

    Book().ShowHelp();
    EXPECT_EQ(Help().CurPage(), 0);
    EXPECT_EQ(Help().txtPage->text, "1/2");
    EXPECT_TRUE(PageShown(0));
    EXPECT_FALSE(PageShown(1));
}

}  // namespace
