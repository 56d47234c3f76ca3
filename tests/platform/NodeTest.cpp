/*
 * Checks the node tree of an App's world: how placement passes from parent to child, and how nodes
 * are ordered, found, moved and destroyed. Each test builds its own App and creates roots and
 * children through it, so no nodes are shared between tests. Expected positions are worked out by
 * hand from the parent's position, rotation and scale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/App.h"
#include "platform/ui/UIRect.h"

using Platform::Node;
using Platform::Vec3;

namespace {
// A small tolerance is needed because turning a position by 90 degrees in floats need not give
// exact zeros.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Node, WorldPositionFollowsParentRotationAndScale) {
    Platform::App app;
    Node& parent = app.GetWorld().CreateRoot("p");
    parent.SetLocalPosition({1, 1, 0});
    parent.SetLocalRotation(90);
    parent.SetLocalScale({2, 2, 1});
    Node& child = parent.CreateChild("c");
    child.SetLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then the parent's position: (1,0) doubles to (2,0), turns
    // to (0,2), and moves by (1,1) to (1,3).
    ExpectNear(child.Position(), {1, 3, 0});
    child.SetPosition({5, 1, 0});
    // The same steps undone: (5,1) less (1,1) is (4,0), turned back by 90 degrees it is (0,-4),
    // and halved it is (0,-2).
    ExpectNear(child.LocalPosition(), {0, -2, 0});
    EXPECT_NEAR(child.Rotation(), 90, 1e-4f);
}

TEST(Node, ReparentingKeepsWorldOrLocalPlacementAsAsked) {
    Platform::App app;
    Node& a = app.GetWorld().CreateRoot("a");
    Node& b = app.GetWorld().CreateRoot("b");
    b.SetLocalPosition({10, 0, 0});
    Node& c = a.CreateChild("c");
    c.SetLocalPosition({1, 1, 0});
    // With true the world position stays and the local one is recomputed: 1 - 10 gives -9. With
    // false, below, the local numbers stay and the node moves in the world.
    c.SetParent(&b, true);
    ExpectNear(c.Position(), {1, 1, 0});
    ExpectNear(c.LocalPosition(), {-9, 1, 0});
    c.SetParent(&a, false);
    ExpectNear(c.LocalPosition(), {-9, 1, 0});
    EXPECT_EQ(c.Parent(), &a);
    EXPECT_EQ(b.ChildCount(), 0u);
}

TEST(Node, SiblingIndexReordersChildren) {
    Platform::App app;
    Node& r = app.GetWorld().CreateRoot("r");
    Node& x = r.CreateChild("x");
    r.CreateChild("y");
    r.CreateChild("z");
    x.SetAsLastSibling();
    EXPECT_EQ(r.Child(0)->Name(), "y");
    EXPECT_EQ(x.SiblingIndex(), 2);
    x.SetSiblingIndex(0);
    EXPECT_EQ(r.Child(0), &x);
}

TEST(Node, FindWalksNamePaths) {
    Platform::App app;
    Node& r = app.GetWorld().CreateRoot("r");
    r.CreateChild("a").CreateChild("b");
    EXPECT_NE(r.Find("a/b"), nullptr);
    EXPECT_EQ(r.Find("a/x"), nullptr);
    EXPECT_EQ(app.GetWorld().Find("r/a/b"), r.Find("a/b"));
    EXPECT_EQ(app.GetWorld().FindDeep("b"), r.Find("a/b"));
}

TEST(Node, PersistentChildMovesToTheRootsKeepingItsPlace) {
    Platform::App app;
    Node& r = app.GetWorld().CreateRoot("r");
    r.SetLocalPosition({3, 0, 0});
    Node& c = r.CreateChild("c");
    c.SetPersistent();
    EXPECT_EQ(c.Parent(), nullptr);
    EXPECT_TRUE(c.IsPersistent());
    ExpectNear(c.Position(), {3, 0, 0});
}

TEST(Node, GetComponentsInChildrenWalksDepthFirstAndSkipsInactive) {
    Platform::App app;
    Node& r = app.GetWorld().CreateRoot("r");
    r.AddComponent<Platform::UIRect>();
    Node& a = r.CreateChild("a");
    a.AddComponent<Platform::UIRect>();
    a.CreateChild("a1").AddComponent<Platform::UIRect>();
    Node& b = r.CreateChild("b");
    b.AddComponent<Platform::UIRect>();
    b.SetActive(false);
    auto all = r.GetComponentsInChildren<Platform::UIRect>(true);
    // The order is r, a, a1, b, so a1 is at index 2, before its parent's sibling. Without inactive
    // nodes b drops out and three remain.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(&all[2]->GetNode(), r.Find("a/a1"));
    EXPECT_EQ(r.GetComponentsInChildren<Platform::UIRect>(false).size(), 3u);
}

TEST(NodeRef, ForgetsANodeOnceItIsGone) {
    Platform::App app;
    Node& r = app.GetWorld().CreateRoot("r");
    auto ref = r.CreateChild("c").Ref();
    EXPECT_NE(ref.Get(), nullptr);
    Node::Destroy(ref.Get());
    // The reference is checked after a full step, so this test does not promise that it is empty
    // straight after Destroy.
    app.Step(0.016f);
    EXPECT_EQ(ref.Get(), nullptr);
}
