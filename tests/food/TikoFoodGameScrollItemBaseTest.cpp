/*
 * Presses and releases a scroll item directly, without a strip, to check its hit area, its pressed
 * scale and its tap count. OnPress decides whether a point is taken and OnUnfocus ends the press,
 * its flag telling a drag from a tap. The item must be initialised with the controller after the
 * scene has booted.
 */
#include "food/TikoFoodGameScrollItemBase.h"

#include <gtest/gtest.h>

#include "FoodRig.h"
#include "platform/render/SpriteRenderer.h"

using namespace FoodTest;
using Tiko::Food::TikoFoodGameScrollItemBase;

namespace {

class TapItem : public TikoFoodGameScrollItemBase {
  public:
    int taps = 0;
    void OnTap() override { ++taps; }
};

// A 2 x 2 item at (1, 1, 5) of rest scale 1.2 (so 2.4 units across), initialised by hand with the scene's
// controller.
class ScrollItemTest : public FoodScene {
  protected:
    void SetUp() override {
        FoodScene::SetUp();
        food = [](Platform::Node& root, Platform::Node&) {
            Platform::Node& node = root.CreateChild("Cone");
            node.SetPosition({1, 1, 5});
            node.SetLocalScale({1.2f, 1.2f, 1});
            auto& r = node.AddComponent<Platform::SpriteRenderer>();
            r.sprite = SpriteOfUnits(2, 2);
            node.AddComponent<TapItem>().boundRenderer = &r;
        };
        Boot();
        Item().InitItem(Controller());
    }
    TapItem& Item() const { return *NodeAt("Food/Cone").GetComponent<TapItem>(); }
    float Scale() const { return NodeAt("Food/Cone").LocalScale().x; }
};

}  // namespace

TEST_F(ScrollItemTest, APressInsideShrinksItAndItsReleaseIsATap) {
    // The item spans -0.2 to 2.2 on both axes, since 2.4 units are centred on 1. The point lies in
    // the outer rim, which an unscaled square from 0 to 2 would miss.
    EXPECT_TRUE(Item().OnPress({2.1f, -0.1f}));
    // 0.95 is the scale itself and not a factor of the rest scale, which would give 1.14.
    EXPECT_FLOAT_EQ(Scale(), 0.95f);
    Item().OnUnfocus(false);
    EXPECT_FLOAT_EQ(Scale(), 1.2f);
    EXPECT_EQ(Item().taps, 1);
    Item().OnUnfocus(false);
    EXPECT_EQ(Item().taps, 1) << "one tap per press";
}

TEST_F(ScrollItemTest, ADraggedPressOrAPressOutsideIsNoTap) {
    EXPECT_TRUE(Item().OnPress({1, 1}));
    Item().OnUnfocus(true);
    EXPECT_FALSE(Item().OnPress({3, 1}));
    EXPECT_FLOAT_EQ(Scale(), 1.2f);
    Item().OnUnfocus(false);
    EXPECT_EQ(Item().taps, 0);
}

TEST_F(ScrollItemTest, WithoutAHitAreaItTakesNoPressButLaysOutByItsOwnSprite) {
    Item().boundRenderer = nullptr;
    EXPECT_EQ(Item().BoundRenderer(), NodeAt("Food/Cone").GetComponent<Platform::SpriteRenderer>());
    EXPECT_FALSE(Item().OnPress({1, 1}));
}
