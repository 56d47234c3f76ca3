/*
 * Drives one draggable node with simulated finger input and checks where it ends up and which drag
 * events it raises. The fixture describes the scene in `food`, boots it, then hooks three handlers
 * that append to one shared log, so a test reads the order of events from that log. One test
 * follows a single drag; the other repeats the same swipe with the object disabled and enabled
 * again.
 */
#include "food/TikoFoodGameDraggable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FoodRig.h"
#include "input/VDraggable.h"
#include "platform/render/SpriteRenderer.h"

using namespace FoodTest;
using Platform::Vec2;
using Tiko::Food::TikoFoodGameDraggable;

namespace {

// A 1 x 1 jar at the origin that the finger can carry.
class DraggableTest : public FoodScene {
  protected:
    void SetUp() override {
        FoodScene::SetUp();
        // Set before Boot, because the handlers below look the Jar up in the finished scene.
        food = [](Platform::Node& root, Platform::Node&) {
            Platform::Node& node = root.CreateChild("Jar");
            node.SetPosition({0, 0, 2});
            node.AddComponent<Platform::BoxCollider2D>();
            node.AddComponent<Velto::TwoDee::VDraggable>();
            node.AddComponent<TikoFoodGameDraggable>();
        };
        Boot();
        Jar().OnStartDrag += [this] { events.push_back("start"); };
        Jar().OnDragging += [this] { events.push_back("drag"); };
        Jar().OnFinishDrag += [this] { events.push_back("finish"); };
    }
    TikoFoodGameDraggable& Jar() const { return *NodeAt("Food/Jar").GetComponent<TikoFoodGameDraggable>(); }
    Platform::Vec3 Pos() const { return NodeAt("Food/Jar").Position(); }

    Log events;
};

}  // namespace

TEST_F(DraggableTest, FollowsTheFingerAndReportsTheDrag) {
    Down({0, 0});
    Move({0.5f, 0});
    Move({2, 1.5f});
    EXPECT_TRUE(Near(Pos().x, 2));
    EXPECT_TRUE(Near(Pos().y, 1.5f));
    EXPECT_EQ(Pos().z, 2) << "the depth stays";
    Up({2, 1.5f});
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "start");
    EXPECT_EQ(events.back(), "finish");
    // One start and one finish leave n - 2 entries, and all of them must be drags: a log of 4
    // needs 2. The cast keeps the subtraction signed, like the result of std::count.
    EXPECT_EQ(std::count(events.begin(), events.end(), "drag"), static_cast<long>(events.size()) - 2)
        << "a step for every move of the finger in between";
}

TEST_F(DraggableTest, ADisabledObjectIgnoresTheFingerAndStopsCatchingTouches) {
    Jar().SetDisabled(true);
    EXPECT_TRUE(Jar().Disabled());
    EXPECT_FALSE(NodeAt("Food/Jar").GetComponent<Platform::BoxCollider2D>()->IsEnabled());
    EXPECT_EQ(app->Events().Raycast(ScreenOf({0, 0})), nullptr);
    Swipe({0, 0}, {2, 1});
    EXPECT_EQ(Pos(), (Platform::Vec3{0, 0, 2}));
    EXPECT_TRUE(events.empty());

    Jar().SetDisabled(false);
    EXPECT_TRUE(NodeAt("Food/Jar").GetComponent<Platform::BoxCollider2D>()->IsEnabled());
    Swipe({0, 0}, {2, 1});
    EXPECT_NE(Pos(), (Platform::Vec3{0, 0, 2}));
    EXPECT_EQ(events.front(), "start");
    EXPECT_EQ(events.back(), "finish");
}
