#include <gtest/gtest.h>

#include "platform/App.h"
#include "platform/scene/NodeTemplate.h"
#include "support/Recorder.h"

using Platform::App;
using Platform::Node;
using TestSupport::Recorder;
using Log = std::vector<std::string>;

namespace {

// The node is still outside a world here, so no hook has run when it is returned. The recorder
// writes to the caller's log, which must outlive the node.
std::unique_ptr<Node> MakeNode(const std::string& name, Log& log) {
    auto n = std::make_unique<Node>(name);
    n->AddComponent<Recorder>(log, name);
    return n;
}

}  // namespace

TEST(World, HooksRunInOrderAcrossTheFirstFrames) {
    Log log;
    App app;
    app.GetWorld().AddRoot(MakeNode("a", log));
    EXPECT_EQ(log, (Log{"a:created", "a:activated"}));
    app.Step(0.1f);
    app.Step(0.1f);
    auto* rec = app.GetWorld().Find("a")->GetComponent<Recorder>();
    EXPECT_EQ(log, (Log{"a:created", "a:activated", "a:started"}));
    EXPECT_EQ(rec->updates, 2) << "the first update comes in the frame of the start step";
}

TEST(World, DeferredHooksSeeConfigurationAndSiblings) {
    Log log;
    App app;
    {
        Platform::World::DeferHooks defer(app.GetWorld());
        auto& root = app.GetWorld().CreateRoot("root");
        root.AddComponent<Recorder>(log, "root");
        auto& child = root.CreateChild("child");
        child.AddComponent<Recorder>(log, "child");
        EXPECT_TRUE(log.empty());
    }
    // Leaving the scope released the hooks node by node from the root down: both of root's hooks
    // come before the child's first.
    EXPECT_EQ(log, (Log{"root:created", "root:activated", "child:created", "child:activated"}));
}

TEST(World, InactiveNodesWaitForActivationBeforeAnyHook) {
    Log log;
    App app;
    auto n = MakeNode("a", log);
    // This has to come before AddRoot, which runs the created and activated hooks of an active
    // node at once.
    n->SetActive(false);
    Node& a = app.GetWorld().AddRoot(std::move(n));
    app.Step(0.1f);
    EXPECT_TRUE(log.empty());
    a.SetActive(true);
    app.Step(0.1f);
    EXPECT_EQ(log, (Log{"a:created", "a:activated", "a:started"}));
    a.SetActive(false);
    EXPECT_EQ(log.back(), "a:deactivated");
}

TEST(World, InactiveParentStopsUpdatesOfTheSubtree) {
    Log log;
    App app;
    auto root = std::make_unique<Node>("root");
    root->AddChild(MakeNode("kid", log));
    Node& r = app.GetWorld().AddRoot(std::move(root));
    app.Step(0.1f);
    auto* rec = r.Find("kid")->GetComponent<Recorder>();
    EXPECT_EQ(rec->updates, 1);
    // The kid's own flag stays set. Only its parent is switched off, and that alone stops the
    // kid's updates.
    r.SetActive(false);
    app.Step(0.1f);
    EXPECT_EQ(rec->updates, 1);
    EXPECT_FALSE(r.Find("kid")->ActiveInHierarchy());
}

TEST(World, DestructionWaitsForTheEndOfTheFrame) {
    Log log;
    App app;
    Node& a = app.GetWorld().AddRoot(MakeNode("a", log));
    app.Step(0.1f);
    // Taken while the node is alive: once the next Step has removed it, the plain reference a must
    // not be used.
    auto ref = a.Ref();
    Node::Destroy(&a);
    EXPECT_TRUE(ref.Get() != nullptr) << "still there until the frame ends";
    app.Step(0.1f);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(TestSupport::Only(log, "a").back(), "a:destroyed");
    EXPECT_TRUE(app.GetWorld().Roots().empty());
}

TEST(World, ADestroyedNodeIsNotUpdatedAgain) {
    Log log;
    App app;
    Node& a = app.GetWorld().AddRoot(MakeNode("a", log));
    app.Step(0.1f);
    auto* rec = a.GetComponent<Recorder>();
    Node::Destroy(&a);
    // RunUpdates is called directly because a full Step would end the frame and remove the node,
    // leaving rec dangling.
    const int before = rec->updates;
    // The marked node is skipped for the rest of the frame it was marked in.
    app.GetWorld().RunUpdates(0.1f);
    EXPECT_EQ(rec->updates, before);
}

TEST(World, ANodeDestroyedBeforeItsStartNeverStarts) {
    Log log;
    App app;
    Node& a = app.GetWorld().AddRoot(MakeNode("a", log));
    Node::Destroy(&a);
    app.Step(0.1f);
    EXPECT_EQ(log, (Log{"a:created", "a:activated", "a:deactivated", "a:destroyed"}));
}

TEST(NodeTemplate, EveryInstantiationBuildsAFreshCopy) {
    Log log;
    App app;
    Platform::NodeTemplate tpl{"thing", [&](Node& n) {
                                   n.SetLocalPosition({1, 2, 0});
                                   n.AddComponent<Recorder>(log, "t");
                                   n.CreateChild("part");
                               }};
    Node& root = app.GetWorld().CreateRoot("root");
    root.SetLocalPosition({10, 0, 0});
    Node& a = tpl.Instantiate(root);
    Node& b = tpl.Instantiate(root);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.Name(), "thing");
    EXPECT_EQ(a.LocalPosition(), (Platform::Vec3{1, 2, 0})) << "local placement kept from the template";
    // The root's 10 plus the local 1 gives x = 11.
    EXPECT_EQ(a.Position(), (Platform::Vec3{11, 2, 0}));
    EXPECT_NE(a.Find("part"), nullptr);
    // Two copies with two entries each, created and activated, make 4. No Step has run, so neither
    // has started.
    EXPECT_EQ(TestSupport::Only(log, "t").size(), 4u);
}
