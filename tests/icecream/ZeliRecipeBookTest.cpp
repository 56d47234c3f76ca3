/*
 * Drives the whole recipe book: paging, row reuse, fading, the help panel and the saving of which
 * recipes have been read. A test starts the rig with a catalogue and optional progress, opens the
 * book, turns pages and compares the visible rows and page text. Closing matters as much as
 * opening, because that is when the recipes seen since the opening lose their new flag in the
 * progress file. Reopening then sorts by the updated progress and returns to the first page.
 */
#include "icecream/ZeliRecipeBook.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "icecream/BookRig.h"
#include "platform/ui/UIRect.h"

namespace {

using BookTest::BookRig;
using BookTest::kDt;

class ZeliRecipeBookTest : public BookRig {
  protected:
    /// isNew of every recipe record in the progress file, by id.
    std::map<std::string, bool> NewFlagsOnDisk() const {
        std::map<std::string, bool> out;
        // With exceptions switched off, text that isn't valid JSON gives a discarded value, which
        // is not an object, so the result is an empty map instead of a throw.
        const auto json = nlohmann::json::parse(BookTest::ReadFile(Recipes().ProgressPath()), nullptr, false);
        if (!json.is_object() || !json.contains("recipes")) return out;
        // The records are read as const, so each must have both keys: nlohmann's const operator[]
        // does not insert a missing one.
        for (const auto& r : json["recipes"]) out[r["id"].get<std::string>()] = r["isNew"].get<bool>();
        return out;
    }
};

TEST_F(ZeliRecipeBookTest, StartsHiddenOnTheEngine) {
    Start(Recipes(3));
    EXPECT_FALSE(Book().GetNode().ActiveSelf());
    EXPECT_TRUE(Book().Items().empty()) << "rows are made when a page needs them";
}

TEST_F(ZeliRecipeBookTest, TwelveRecipesFillThreePagesAndPagingStopsAtBothEnds) {
    Start(Recipes(12));
    Open();
    EXPECT_EQ(PageText(), "1/3");
    // Five rows fit on a page, so twelve recipes split into 5 + 5 + 2.
    EXPECT_EQ(ShownRows().size(), 5u);

    Book().Prev();
    EXPECT_EQ(PageText(), "1/3");
    Book().Next();
    EXPECT_EQ(PageText(), "2/3");
    Book().Next();
    EXPECT_EQ(PageText(), "3/3");
    EXPECT_EQ(ShownRows().size(), 2u);
    EXPECT_EQ(Book().Items().size(), 5u) << "three rows stay hidden for later pages";
    Book().Next();
    EXPECT_EQ(PageText(), "3/3");
    // The page index counts from 0 while the text counts from 1, so index 2 reads "3/3".
    EXPECT_EQ(Book().CurPage(), 2);

    Book().Prev();
    EXPECT_EQ(PageText(), "2/3");
    EXPECT_EQ(ShownRows().size(), 5u);
}

TEST_F(ZeliRecipeBookTest, ClosingMarksOnlyTheRecipesOfShownPagesAsRead) {
    auto setup = Recipes(12);
    // New discoveries come first: pages 1 and 2 hold ten of them, page 3 the eleventh.
    std::vector<std::pair<std::string, bool>> found;
    for (int i = 1; i <= 11; ++i) found.push_back({Id(i), true});
    setup.progress = Progress(found);
    Start(std::move(setup));

    Open();
    Close();
    auto flags = NewFlagsOnDisk();
    // The file holds a record for each of the eleven discovered recipes; the twelfth was not found
    // and has none.
    ASSERT_EQ(flags.size(), 11u);
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(flags[Id(i)]) << Id(i) << " was on the page read";
    for (int i = 6; i <= 11; ++i) EXPECT_TRUE(flags[Id(i)]) << Id(i) << " was never shown";

    // The next opening lists what is still new first: page 1 now holds r06..r10, page 2 r11.
    Open();
    Book().Next();
    Close();
    flags = NewFlagsOnDisk();
    for (int i = 1; i <= 11; ++i) EXPECT_FALSE(flags[Id(i)]) << Id(i);
    // The set of seen ids is emptied by closing, so one reading session does not carry over into
    // the next.
    EXPECT_TRUE(Book().SeenIds().empty());
}

TEST_F(ZeliRecipeBookTest, RowsStackDownFromTheFirstRowPosition) {
    Start(Recipes(5));
    Open();
    const auto rows = ShownRows();
    ASSERT_EQ(rows.size(), 5u);
    // Rows are 105 units apart: 180 - 105 = 75, 75 - 105 = -30, and so on down to -240.
    const float expected[] = {180, 75, -30, -135, -240};
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_FLOAT_EQ(rows[i]->GetNode().Rect()->AnchoredPosition().y, expected[i]) << "row " << i;
}

TEST_F(ZeliRecipeBookTest, AShowDuringTheFadeIsDropped) {
    Start(Recipes(3));
    int opened = 0, closed = 0;
    Book().Show(true, [&] { ++opened; });
    EXPECT_TRUE(Book().GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(Book().canvasGroup->alpha, 0);
    Step();
    // The fade in is one step old here, so this request is ignored and its callback is not kept
    // for later: closed is still 0 after the fade has ended.
    Book().Show(false, [&] { ++closed; });
    Step(2);
    EXPECT_FALSE(Book().IsAnimating());
    EXPECT_TRUE(Book().GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(Book().canvasGroup->alpha, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 0);

    Book().Show(false, [&] { ++closed; });
    // A fade takes three steps, the same as the 1 + 2 steps of the opening above.
    Step(3);
    EXPECT_FALSE(Book().GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(Book().canvasGroup->alpha, 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(ZeliRecipeBookTest, AnEmptyCatalogueShowsOneEmptyPageThatDoesNotTurn) {
    Start(Recipes(0));
    Open();
    EXPECT_EQ(Book().MaxPage(), 0);
    EXPECT_EQ(PageText(), "1/1");
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_TRUE(Book().nodeEmpty->ActiveSelf());
    // With a last page index of 0, turning has to stop at once however often it is asked for.
    for (int i = 0; i < 3; ++i) Book().Next();
    EXPECT_EQ(Book().CurPage(), 0);
    EXPECT_EQ(PageText(), "1/1");
    Book().Prev();
    EXPECT_EQ(Book().CurPage(), 0);
    Close();
}

TEST_F(ZeliRecipeBookTest, TheHelpReplacesTheBookContentAndHandsItBack) {
    Start(Recipes(3));
    Open();
    Book().ShowHelp();
    EXPECT_FALSE(Book().bookGroup->ActiveSelf());
    EXPECT_TRUE(Help().GetNode().ActiveSelf());
    EXPECT_EQ(Played("tap"), 1);

    Help().NextPage();
    EXPECT_EQ(Played("tap"), 2) << "turning a help page is heard";
    // The help is on its last page by now, so another turn closes it and shows the book content
    // again. The tap count is cumulative: opening, turning and leaving add one each.
    Help().NextPage();
    EXPECT_FALSE(Help().GetNode().ActiveSelf());
    EXPECT_TRUE(Book().bookGroup->ActiveSelf());
    EXPECT_EQ(Played("tap"), 3);
}

TEST_F(ZeliRecipeBookTest, ReopeningStartsOnTheFirstPageWithTheLatestProgress) {
    Start(Recipes(12));
    Open();
    Book().Next();
    Close();
    // The unlock happens while the book is closed on page 2, so the reopening has to reset the
    // page and read the progress again. Recipe 1 is then the new discovery and heads the list.
    ASSERT_TRUE(Recipes().TryUnlockRecipe({"mango"}).has_value());

    Open();
    EXPECT_EQ(PageText(), "1/3");
    const auto rows = ShownRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0]->txtTitle->text, "RECIPE 1");
    EXPECT_TRUE(rows[0]->imgTick->GetNode().ActiveSelf());
    EXPECT_TRUE(rows[0]->bgNew->GetNode().ActiveSelf());
}

}  // namespace
