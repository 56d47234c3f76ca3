/*
 * Checks how a page of scroll items lays itself out and how it slides to a target. The layout
 * cases boot a strip with one page and compare the item positions with a table, while the snap
 * test steps a lone page by hand through UpdateGroup.
 */
#include "food/TikoFoodGameScrollItemGroup.h"

#include <gtest/gtest.h>

#include <string>

#include "FoodRig.h"
#include "food/TikoFoodGameScrollItemBase.h"
#include "food/TikoFoodGameScrollSnap.h"
#include "platform/render/SpriteRenderer.h"

using namespace FoodTest;
using Platform::Vec2;
using Tiko::Food::TikoFoodGameScrollItemBase;
using Tiko::Food::TikoFoodGameScrollItemGroup;
using Tiko::Food::TikoFoodGameScrollSnap;

namespace {

struct LayoutCase {
    const char* name;
    int items;
    int columns;
    std::vector<Vec2> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase; failures then print the case name.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

// One page of 1 x 1 items, 0.5 apart, in a strip that the controller initialises.
class GroupLayoutTest : public FoodScene, public ::testing::WithParamInterface<LayoutCase> {};

// Items are 1.5 apart from centre to centre, 1 for the width and 0.5 for the spacing. Seven items
// in three columns leave one for the third row, centred at x 0; the offset is not included here.
const LayoutCase kLayouts[] = {
    {"SevenItemsInThreeColumnsMakeRowsOfThreeThreeAndOne",
     7,
     3,
     {{-1.5f, 1.5f}, {0, 1.5f}, {1.5f, 1.5f}, {-1.5f, 0}, {0, 0}, {1.5f, 0}, {0, -1.5f}}},
    {"NoColumnCountPutsEveryItemInOneRow", 3, 0, {{-1.5f, 0}, {0, 0}, {1.5f, 0}}},
    {"TwoItemsInAWideRowAreCentred", 2, 5, {{-0.75f, 0}, {0.75f, 0}}},
};

}  // namespace

TEST_P(GroupLayoutTest, RowsAreCentredOnThePageTheFirstOnTop) {
    const LayoutCase& c = GetParam();
    food = [&c](Platform::Node& root, Platform::Node&) {
        Platform::Node& strip = root.CreateChild("Strip");
        strip.AddComponent<TikoFoodGameScrollSnap>();
        auto& group = strip.CreateChild("Page").AddComponent<TikoFoodGameScrollItemGroup>();
        group.maxColumnCount = c.columns;
        group.spacing = 0.5f;
        // Moves the whole layout, so the first item of the seven is expected at (-1.25, 1.25).
        group.offset = {0.25f, -0.25f};
        for (int i = 0; i < c.items; ++i) {
            Platform::Node& item = group.GetNode().CreateChild("item" + std::to_string(i));
            item.AddComponent<Platform::SpriteRenderer>().sprite = SpriteOfUnits(1, 1);
            item.AddComponent<TikoFoodGameScrollItemBase>();
        }
    };
    Boot();
    auto& group = *NodeAt("Food/Strip/Page").GetComponent<TikoFoodGameScrollItemGroup>();
    ASSERT_EQ(group.Items().size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        const Platform::Vec3 p = group.Items()[i]->GetNode().LocalPosition();
        EXPECT_TRUE(Near(p.x, c.expected[i].x + 0.25f)) << "item " << i;
        EXPECT_TRUE(Near(p.y, c.expected[i].y - 0.25f)) << "item " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, GroupLayoutTest, ::testing::ValuesIn(kLayouts));

namespace {

class GroupSnapTest : public FoodScene {};

}  // namespace

TEST_F(GroupSnapTest, ASnapSlidesInAStraightLineAndAResetStopsItWhereItIs) {
    food = [](Platform::Node& root, Platform::Node&) {
        root.CreateChild("Page").AddComponent<TikoFoodGameScrollItemGroup>();
    };
    Boot();
    auto& group = *NodeAt("Food/Page").GetComponent<TikoFoodGameScrollItemGroup>();
    group.GetNode().SetLocalPosition({0, 0, 1});
    group.SnapTo({4, 2}, 0.25f);
    // Half of the 0.25 seconds gives half of the way, (2, 1), and z goes from 1 to 0. The second
    // half would reach (4, 2) had Reset not ended the snap.
    group.UpdateGroup(0.125f);
    EXPECT_EQ(group.GetNode().LocalPosition(), (Platform::Vec3{2, 1, 0}));
    group.Reset();
    group.UpdateGroup(0.125f);
    EXPECT_EQ(group.GetNode().LocalPosition(), (Platform::Vec3{2, 1, 0}));
    EXPECT_FALSE(group.IsSnapping());
}
