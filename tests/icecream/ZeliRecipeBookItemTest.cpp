/*
 * Checks what one row of the recipe book displays for a discovered, a new and an undiscovered
 * recipe, and how a row copes with too few, too many or unknown ingredients. The fixture builds a
 * small catalogue, opens the book and keeps the rows in displayed order. The tests then only read
 * the widgets of those rows, so each index below depends on that order.
 */
#include "icecream/ZeliRecipeBookItem.h"

#include <gtest/gtest.h>

#include "icecream/BookRig.h"
#include "platform/ui/UIRect.h"

namespace {

using BookTest::BookRig;
using BookTest::BookSetup;
using Tiko::IceCream::ZeliRecipeBookItem;

class ZeliRecipeBookItemTest : public BookRig {
  protected:
    /// Catalogue order A (mango), B (mango + lemon), C (mango + lemon + mint), D (lemon + an id the
    /// catalogue lacks); B discovered and new, D discovered. The book lists B, D, then C, A.
    void SetUp() override {
        BookRig::SetUp();
        BookSetup s;
        s.ingreds = {{"mango", "Mango", 0}, {"lemon", "Lemon", 0}, {"mint", "Mint", 0}};
        s.combos = {{"a", "Mango Sunshine", {"mango"}},
                    {"b", "Sunny Citrus", {"mango", "lemon"}},
                    {"c", "Fruit Salad", {"mango", "lemon", "mint"}},
                    {"d", "Lemon Mystery", {"lemon", "kiwi"}}};
        s.progress = Progress({{"b", true}, {"d", false}});
        Start(std::move(s));
        Open();
        rows = ShownRows();
        // A fatal failure here makes gtest skip the test body, so the tests can index rows 0 to 3
        // without checking.
        ASSERT_EQ(rows.size(), 4u);
    }

    // The picture's frame is its parent node, so that is the node switched off for an unused view.
    // An enabled frame may still hold a disabled image, which this doesn't look at.
    static bool Shown(const ZeliRecipeBookItem::IconView& v) {
        return v.img->GetNode().Parent()->ActiveSelf() && v.txt->GetNode().ActiveSelf();
    }

    std::vector<ZeliRecipeBookItem*> rows;
};

TEST_F(ZeliRecipeBookItemTest, ADiscoveredNewRecipeShowsItsNameIngredientsTickAndHighlight) {
    const ZeliRecipeBookItem& b = *rows[0];
    EXPECT_EQ(b.txtTitle->text, "SUNNY CITRUS");
    EXPECT_TRUE(b.imgTick->GetNode().ActiveSelf());
    EXPECT_TRUE(b.bgNew->GetNode().ActiveSelf());
    ASSERT_TRUE(Shown(b.icons[0]) && Shown(b.icons[1]));
    EXPECT_EQ(b.icons[0].txt->text, "MANGO");
    EXPECT_EQ(b.icons[1].txt->text, "LEMON");
    // 120 x 80 pictures come down to 60 on their longer side.
    const auto size = b.icons[0].img->GetNode().Rect()->Size();
    // The scale is 60 / 120 = 0.5, so the shorter side becomes 80 * 0.5 = 40 and the proportions
    // are kept.
    EXPECT_FLOAT_EQ(size.x, 60);
    EXPECT_FLOAT_EQ(size.y, 40);
}

TEST_F(ZeliRecipeBookItemTest, AnUndiscoveredRecipeShowsItsNameAndIngredientsWithoutATick) {
    const ZeliRecipeBookItem& a = *rows[3];
    EXPECT_EQ(a.txtTitle->text, "MANGO SUNSHINE");
    EXPECT_FALSE(a.imgTick->GetNode().ActiveSelf());
    EXPECT_FALSE(a.bgNew->GetNode().ActiveSelf());
    EXPECT_TRUE(Shown(a.icons[0]));
    EXPECT_EQ(a.icons[0].txt->text, "MANGO");
    EXPECT_NE(a.icons[0].img->sprite, nullptr);
}

TEST_F(ZeliRecipeBookItemTest, AOneIngredientRecipeHidesTheSecondIconView) {
    const ZeliRecipeBookItem& a = *rows[3];
    EXPECT_TRUE(Shown(a.icons[0]));
    EXPECT_FALSE(a.icons[1].img->GetNode().Parent()->ActiveSelf());
    EXPECT_FALSE(a.icons[1].txt->GetNode().ActiveSelf());
}

TEST_F(ZeliRecipeBookItemTest, ARecipeWithMoreIngredientsThanIconViewsShowsTheFirstOnes) {
    const ZeliRecipeBookItem& c = *rows[2];
    // Recipe C has three ingredients but the row has two views, so mint is left out.
    ASSERT_EQ(c.icons.size(), 2u);
    EXPECT_EQ(c.icons[0].txt->text, "MANGO");
    EXPECT_EQ(c.icons[1].txt->text, "LEMON");
    EXPECT_TRUE(Shown(c.icons[0]) && Shown(c.icons[1]));
}

TEST_F(ZeliRecipeBookItemTest, AnIngredientWithoutPictureLeavesItsFrameEmpty) {
    const ZeliRecipeBookItem& d = *rows[1];
    EXPECT_TRUE(d.imgTick->GetNode().ActiveSelf());
    EXPECT_FALSE(d.bgNew->GetNode().ActiveSelf());
    // Lemon is in the catalogue and fills the first view; kiwi is not, so only the second view
    // loses its sprite and text.
    EXPECT_TRUE(d.icons[0].img->IsEnabled());
    EXPECT_EQ(d.icons[1].img->sprite, nullptr);
    EXPECT_FALSE(d.icons[1].img->IsEnabled()) << "an image without a sprite would draw a blank square";
    EXPECT_EQ(d.icons[1].txt->text, "");
}

}  // namespace
