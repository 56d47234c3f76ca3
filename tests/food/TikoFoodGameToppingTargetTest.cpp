/*
 * Checks the area that receives toppings: which ones it accepts, how they are carried about, and
 * how they fall into the trash and are reused. The fixture builds a target with a square area, a
 * trash node and a topping template, and notes each item whose fall begins. Tests place items with
 * Add or TryAddTopping and move them with simulated fingers through Carry. An item dropped inside
 * stays placed; one dropped outside falls, leaves the list when it lands and waits in a pool for
 * the next Add. Draw order, sounds and the pool count are the visible signs of these states.
 */
#include "food/TikoFoodGameToppingTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FoodRig.h"
#include "food/TikoFoodGameToppingTargetItem.h"
#include "platform/input/EventSystem.h"
#include "platform/render/SpriteRenderer.h"

using namespace FoodTest;
using Platform::Vec2;
using Tiko::Food::TikoFoodGameToppingTarget;
using Tiko::Food::TikoFoodGameToppingTargetItem;

namespace {

// Playing() goes through this list in order, so its results can be compared directly with an
// expected list.
const std::vector<std::string> kSounds = {"add1", "add2", "add3", "trash", "pick", "drop"};

// A 4 x 4 area around the origin that takes toppings, with the trash 4 units down.
class ToppingTargetTest : public FoodScene {
  protected:
    void SetUp() override {
        FoodScene::SetUp();
        for (const auto& s : kSounds) AddSound(s);
        food = [](Platform::Node& root, Platform::Node&) {
            Platform::Node& node = root.CreateChild("Target");
            auto& target = node.AddComponent<TikoFoodGameToppingTarget>();
            Platform::Node& area = node.CreateChild("Area");
            auto& areaRenderer = area.AddComponent<Platform::SpriteRenderer>();
            areaRenderer.sprite = SpriteOfUnits(4, 4);
            // The sprite's bounds define what counts as inside: x and y from -2 to 2.
            target.boundRenderers = {&areaRenderer};
            Platform::Node& trash = root.CreateChild("Trash");
            trash.SetPosition({0, -4, 0});
            target.trashPos = &trash;
            target.templateItem = {"Topping", [](Platform::Node& n) {
                                       n.AddComponent<Platform::SpriteRenderer>();
                                       // The touch area is as large as the sprinkle picture, so
                                       // pressing at an item's position hits it.
                                       n.AddComponent<Platform::BoxCollider2D>().size = {0.5f, 0.5f};
                                       n.AddComponent<TikoFoodGameToppingTargetItem>();
                                   }};
            target.addToppingSfxs = {"add1", "add2", "add3"};
            target.sfxTrash = "trash";
            target.sfxDragStart = "pick";
            target.sfxDragEnd = "drop";
        };
        Boot();
        // Plain pointers are enough to tell items apart, because a trashed item is kept in the
        // pool and handed out again.
        Target().OnStartTrash += [this](TikoFoodGameToppingTargetItem& item) { trashed.push_back(&item); };
    }

    TikoFoodGameToppingTarget& Target() const {
        return *NodeAt("Food/Target").GetComponent<TikoFoodGameToppingTarget>();
    }
    TikoFoodGameToppingTargetItem* Add(Vec2 pos, float rotation = 0) {
        return Target().AddTopping(sprinkle, pos, rotation);
    }
    std::vector<std::string> Playing() const {
        std::vector<std::string> out;
        for (const auto& s : kSounds)
            if (Sfx().IsSoundPlaying(s)) out.push_back(s);
        return out;
    }
    void StepUntilQuiet() {
        // The limit of 64 steps keeps a sound that never ends from hanging the test; the next
        // check of Playing() would then report it.
        for (int i = 0; i < 64 && !Playing().empty(); ++i) Step();
    }
    static int Order(const TikoFoodGameToppingTargetItem& item) { return item.Renderer()->sortingOrder; }
    static Vec2 Pos(const TikoFoodGameToppingTargetItem& item) { return item.GetNode().Position().XY(); }
    // Touches come through screen pixels, so positions are only as exact as the camera's mapping.
    static ::testing::AssertionResult NearXY(Vec2 actual, Vec2 expected) {
        if (Near(actual.x, expected.x, 1e-3f) && Near(actual.y, expected.y, 1e-3f))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not ("
                                             << expected.x << ", " << expected.y << ")";
    }
    /// A finger carrying whatever lies at from to to.
    void Carry(Vec2 from, Vec2 to, int id = 0) {
        Down(from, id);
        // A short move begins the drag before the long one. A press that does not move would pick
        // nothing up.
        Move(from + Vec2{0.3f, 0}, id);
        Move(to, id);
        Up(to, id);
    }

    std::shared_ptr<Platform::Sprite> sprinkle = SpriteOfUnits(0.5f, 0.5f);
    std::vector<TikoFoodGameToppingTargetItem*> trashed;
};

}  // namespace

TEST_F(ToppingTargetTest, AToppingOutsideTheAreaOrWithoutAPictureIsRefusedSilently) {
    EXPECT_FALSE(Target().TryAddTopping(sprinkle, {3, 0}, 0));
    EXPECT_FALSE(Target().TryAddTopping(nullptr, {0, 0}, 0)) << "it would be an invisible topping";
    EXPECT_EQ(Target().ItemCount(), 0);
    // The one child is the Area node from the fixture, so a refused topping must not leave an
    // empty item behind.
    EXPECT_EQ(NodeAt("Food/Target").ChildCount(), 1u) << "no item was made";
    EXPECT_TRUE(Playing().empty());

    EXPECT_TRUE(Target().TryAddTopping(sprinkle, {2, -2}, 0)) << "the area's edge is inside";
    EXPECT_EQ(Target().ItemCount(), 1);
}

TEST_F(ToppingTargetTest, ARendererIsPlacedWhereItIs) {
    Platform::Node& held = NodeAt("Food").CreateChild("Held");
    held.SetPosition({-1, 1.5f, 0});
    auto& renderer = held.AddComponent<Platform::SpriteRenderer>();
    renderer.sprite = sprinkle;
    // The position comes from the renderer's node but the rotation from the argument: the held
    // node is not turned, yet the item must stand at 45 degrees.
    ASSERT_TRUE(Target().TryAddTopping(renderer, 45));
    const TikoFoodGameToppingTargetItem& item = *Target().Items().front();
    EXPECT_TRUE(NearXY(Pos(item), Vec2{-1, 1.5f}));
    EXPECT_TRUE(Near(item.GetNode().Rotation(), 45));
    EXPECT_EQ(item.Renderer()->sprite, sprinkle);
}

TEST_F(ToppingTargetTest, PlacingPlaysTheSoundsInTurnAndPutsTheNewestOnTop) {
    const std::vector<std::string> expected = {"add1", "add2", "add3"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Waits for the earlier sound to end, so that Playing() holds just the one started by this
        // topping.
        StepUntilQuiet();
        ASSERT_TRUE(Target().TryAddTopping(sprinkle, {static_cast<float>(i) - 1, 0}, 10.0f * i));
        EXPECT_EQ(Playing(), std::vector<std::string>{expected[i]}) << "topping " << i;
    }
    StepUntilQuiet();
    Add({0, 1});
    EXPECT_EQ(Playing(), std::vector<std::string>{"add1"}) << "round again after the last";

    ASSERT_EQ(Target().ItemCount(), 4);
    // Draw orders start at 1 and follow the order of placing, so the newest of four has 4.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Order(*Target().Items()[i]), i + 1);
    EXPECT_EQ(Pos(*Target().Items()[2]), (Vec2{1, 0}));
    EXPECT_TRUE(Near(Target().Items()[2]->GetNode().Rotation(), 20));
}

TEST_F(ToppingTargetTest, ToppingCarriedInsideTheAreaStaysPlacedWhereItIsLetGo) {
    TikoFoodGameToppingTargetItem& first = *Add({1, 1});
    Add({-1.5f, 1.5f});
    Down({1, 1});
    Move({1.3f, 1});
    // Two toppings use the orders 1 and 2, so 3 lifts the carried one above both.
    EXPECT_EQ(Order(first), 3) << "above every other topping while carried";
    EXPECT_TRUE(Sfx().IsSoundPlaying("pick"));
    Move({-1, -1});
    EXPECT_TRUE(NearXY(Pos(first), Vec2{-1, -1}));
    Up({-1, -1});
    // It was placed first with order 1 but now comes back as the top one of two. Letting go counts
    // as placing it anew.
    EXPECT_EQ(Order(first), 2);
    EXPECT_TRUE(Sfx().IsSoundPlaying("drop"));
    EXPECT_EQ(Target().ItemCount(), 2);
    EXPECT_TRUE(trashed.empty());
}

TEST_F(ToppingTargetTest, ToppingCarriedOutsideFallsIntoTheTrashAndIsUsedAgain) {
    TikoFoodGameToppingTargetItem& item = *Add({1, 1});
    // The area ends at x = 2, so letting go at 3.5 is outside and starts the fall.
    Carry({1, 1}, {3.5f, 1});
    ASSERT_EQ(trashed, std::vector<TikoFoodGameToppingTargetItem*>{&item});
    EXPECT_TRUE(Sfx().IsSoundPlaying("trash"));
    EXPECT_TRUE(item.IsTrashing());

    // A finger cannot catch it on the way down.
    Step(8);
    const Vec2 falling = Pos(item);
    // Another finger tries to take the item back into the area. The x of 3.5 checked below shows
    // that the fall went on undisturbed.
    Carry(falling, {0, 0}, 1);
    Step(24);
    EXPECT_TRUE(Near(Pos(item).x, 3.5f)) << "at its own x";
    EXPECT_TRUE(Near(Pos(item).y, -4)) << "at the trash after a second";
    EXPECT_TRUE(item.GetNode().ActiveSelf());
    EXPECT_EQ(Target().ItemCount(), 1);
    // Landing and clearing away are separate: after 32 steps the item lies at the trash, still
    // active and counted, and the step after that puts it in the pool.
    Step();
    EXPECT_FALSE(item.GetNode().ActiveSelf());
    EXPECT_EQ(Target().ItemCount(), 0);
    EXPECT_EQ(Target().PoolCount(), 1u);

    const std::size_t children = NodeAt("Food/Target").ChildCount();
    // The pool hands back the very same object, which is still a child of the target, so the
    // number of children does not grow.
    EXPECT_EQ(Add({0, 0}), &item);
    EXPECT_EQ(NodeAt("Food/Target").ChildCount(), children) << "nothing new once the pool is warm";
    EXPECT_EQ(Target().PoolCount(), 0u);
    EXPECT_TRUE(item.GetNode().ActiveSelf());
    // Carrying it once more shows that the reused item can be touched again and is no longer
    // treated as falling.
    Carry({0, 0}, {-1, 1.5f});
    EXPECT_TRUE(NearXY(Pos(item), Vec2{-1, 1.5f})) << "it can be carried again";
}

TEST_F(ToppingTargetTest, TrashingTwiceStillPoolsTheItemOnce) {
    TikoFoodGameToppingTargetItem& item = *Add({1, 1});
    item.Trash();
    item.Trash();
    EXPECT_EQ(trashed.size(), 1u);
    Step(40);
    EXPECT_EQ(Target().PoolCount(), 1u);
    // Reports the landing a second time by hand. The item is in the pool already, so the call has
    // to do nothing.
    Target().OnTrashed(item);
    EXPECT_EQ(Target().PoolCount(), 1u) << "an item that is not placed is not pooled again";
    TikoFoodGameToppingTargetItem* a = Add({0, 0});
    TikoFoodGameToppingTargetItem* b = Add({1, 0});
    // If the item had been pooled twice, both calls would get the same object and one topping
    // would jump to the other's place.
    EXPECT_NE(a, b);
}

TEST_F(ToppingTargetTest, FrozenToppingsCanNeitherBeTouchedNorCarried) {
    TikoFoodGameToppingTargetItem& item = *Add({1, 1});
    Target().Activate(false);
    // Placed while the target is frozen: the state must apply to new items too, not just to those
    // present when it was set.
    TikoFoodGameToppingTargetItem& later = *Add({-1, -1});
    for (const TikoFoodGameToppingTargetItem* i : {&item, &later})
        EXPECT_EQ(app->Events().Raycast(ScreenOf(Pos(*i))), nullptr);
    Carry({1, 1}, {0, 0});
    Carry({-1, -1}, {0, 0});
    EXPECT_TRUE(NearXY(Pos(item), Vec2{1, 1}));
    EXPECT_TRUE(NearXY(Pos(later), Vec2{-1, -1}));

    // Unfreezing has to reach both items, including the one that was created frozen.
    Target().Activate(true);
    Carry({1, 1}, {0, 1.5f});
    Carry({-1, -1}, {0, -1.5f});
    EXPECT_TRUE(NearXY(Pos(item), Vec2{0, 1.5f}));
    EXPECT_TRUE(NearXY(Pos(later), Vec2{0, -1.5f}));
}

TEST_F(ToppingTargetTest, AToppingFrozenWhileCarriedIsStillPutDown) {
    TikoFoodGameToppingTargetItem& inside = *Add({1, 1});
    TikoFoodGameToppingTargetItem& outside = *Add({-1, -1});
    Down({1, 1}, 0);
    Move({1.3f, 1}, 0);
    Move({0, 1}, 0);
    Down({-1, -1}, 1);
    Move({-1.3f, -1}, 1);
    Move({-3.5f, -1}, 1);
    // Both toppings are in the air now, each under its own finger. Freezing blocks new touches but
    // must let these two drags finish.
    Target().Activate(false);
    Up({0, 1}, 0);
    Up({-3.5f, -1}, 1);
    EXPECT_EQ(Order(inside), 2) << "back among the others";
    EXPECT_TRUE(NearXY(Pos(inside), {0, 1}));
    // The normal rule for a drop outside still applies, so this one goes to the trash although the
    // target is frozen.
    EXPECT_EQ(trashed, std::vector<TikoFoodGameToppingTargetItem*>{&outside}) << "not left beside the food";
}

TEST_F(ToppingTargetTest, ASecondFingerNeitherTakesNorDropsTheToppingTheFirstCarries) {
    TikoFoodGameToppingTargetItem& item = *Add({1, 1});
    Down({1, 1}, 0);
    Move({1.3f, 1}, 0);
    Move({0.5f, 0.5f}, 0);
    Down({0.5f, 0.5f}, 1);
    Move({1, 0.5f}, 1);
    // Finger 1 goes outside the area and lets go there. If it had taken over the topping, this
    // would send it to the trash.
    Move({3.5f, 3}, 1);
    Up({3.5f, 3}, 1);
    EXPECT_TRUE(NearXY(Pos(item), Vec2{0.5f, 0.5f}));
    EXPECT_TRUE(trashed.empty());
    // Finger 0 still holds the topping after the other one has gone, and its own release decides
    // where it ends up.
    Move({-1, -1}, 0);
    Up({-1, -1}, 0);
    EXPECT_TRUE(NearXY(Pos(item), Vec2{-1, -1}));
    EXPECT_TRUE(trashed.empty());
    EXPECT_EQ(Target().ItemCount(), 1);
}
