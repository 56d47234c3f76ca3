/*
 * Checks the helper functions for nodes, components, transforms, UI rects and sprite renderers by
 * calling them on a small live scene and reading the result back from the node or component. The
 * fixture owns an app with one root node, and its builders hang nodes, renderers and rects in that
 * tree, so a test that uses it starts from a fresh world. Sizes are picked so that results can be
 * worked out by hand: a 100 pixel sprite is one unit wide, and the screen is twice as wide as it
 * is high. Some transform tests need no app and work on a bare node.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/NodeExt.h"
#include "core/SpriteExt.h"
#include "core/UiRectExt.h"
#include "platform/App.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/NodeTemplate.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

using namespace Velto;
using Platform::Node;
using Platform::Vec2;
using Platform::Vec3;

namespace {

/// Remembers the name its node had when the component came to life.
class Tag : public Platform::Component {
  public:
    std::string nameAtCreation;

  protected:
    // Copies the name at this moment, so a rename that came later would not show up here and a
    // test can tell the two orders apart.
    void Created() override { nameAtCreation = GetNode().Name(); }
};

// The world size of a sprite is its pixels divided by ppu, so 100 pixels at the default 100 make
// one unit.
std::shared_ptr<const Platform::Sprite> MakeSprite(int w, int h, float ppu = 100) {
    auto s = std::make_shared<Platform::Sprite>();
    s->width = w;
    s->height = h;
    s->pixelsPerUnit = ppu;
    return s;
}

class NodeHelpers : public ::testing::Test {
  protected:
    Platform::App app{{.screenWidth = 1000, .screenHeight = 500}};
    // Has to stay below app: members are initialised in the order they are declared, and this one
    // asks the app for its world.
    Node& root = app.GetWorld().CreateRoot("root");

    // pos is a world position, not an offset from the parent. Left out, it puts the node at the
    // world origin even under a parent that was moved.
    Node& Child(Node& parent, const std::string& name, Vec3 pos = {}) {
        Node& n = parent.CreateChild(name);
        n.SetPosition(pos);
        return n;
    }
    // Gives a square sprite centred on pos, px / 100 units on a side.
    Platform::SpriteRenderer& Renderer(Vec3 pos, int px = 100) {
        Node& n = Child(root, "sprite", pos);
        auto& r = n.AddComponent<Platform::SpriteRenderer>();
        r.sprite = MakeSprite(px, px);
        return r;
    }
    // The rect keeps its default anchors, with which sizeDelta is the size itself. A test that
    // spreads the anchors must read sizeDelta as a difference from the parent's size instead.
    Platform::UIRect& Rect(Node& parent, Vec2 size) {
        Node& n = parent.CreateChild("rect");
        auto& r = n.AddComponent<Platform::UIRect>();
        r.sizeDelta = size;
        return r;
    }
};

}  // namespace

// --- nodes and components

TEST_F(NodeHelpers, CloneNamesTheCopyBeforeItComesToLifeAndKeepsItsLocalPlacement) {
    // The local offset (2, 3, 0) is what the copies have to keep. Under the parent at (10, 0, 0)
    // it adds up to the world position (12, 3, 0) expected below.
    Platform::NodeTemplate bowl{"bowl", [](Node& n) {
                                    n.SetLocalPosition({2, 3, 0});
                                    n.AddComponent<Tag>();
                                }};
    Node& parent = Child(root, "table", {10, 0, 0});

    Tag* named = NodeExt::Clone<Tag>(bowl, parent, "bowl 1");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->GetNode().Name(), "bowl 1");
    // Holds only if the new name is set before Created() runs on the copy; renaming afterwards
    // would leave "bowl" here.
    EXPECT_EQ(named->nameAtCreation, "bowl 1");
    EXPECT_EQ(named->GetNode().Parent(), &parent);
    EXPECT_EQ(named->GetNode().Position(), Vec3(12, 3, 0));

    Tag* plain = ComponentExt::Clone<Tag>(bowl, parent);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetNode().Name(), "bowl");
    EXPECT_NE(plain, named);

    // The template builds no Camera, so there is no component to return and the result is null.
    EXPECT_EQ(NodeExt::Clone<Platform::Camera>(bowl, parent, "x"), nullptr);
}

TEST_F(NodeHelpers, GetComponentsInChildrenWithCallbackVisitsWhatItReturns) {
    Tag& a = root.AddComponent<Tag>();
    Node& hidden = Child(root, "hidden");
    Tag& b = hidden.AddComponent<Tag>();
    // Hides the node with b between a and c, so the two searches below differ by exactly that one
    // component.
    hidden.SetActive(false);
    Tag& c = Child(root, "shown").AddComponent<Tag>();

    std::vector<Tag*> visited;
    auto active = NodeExt::GetComponentsInChildrenWithCallback<Tag>(root, false,
                                                                    [&](Tag& t) { visited.push_back(&t); });
    // The start node's own component counts too and comes first, followed by the children in
    // sibling order.
    EXPECT_EQ(active, (std::vector<Tag*>{&a, &c}));
    EXPECT_EQ(visited, active);

    // The callback may be left out, and passing true brings in components on inactive nodes.
    EXPECT_EQ(NodeExt::GetComponentsInChildrenWithCallback<Tag>(root, true), (std::vector<Tag*>{&a, &b, &c}));
}

TEST_F(NodeHelpers, ExecOnActiveLooksAtTheWholeHierarchy) {
    Node& parent = Child(root, "parent");
    Node& child = Child(parent, "child");
    // Switches off the parent alone. The child's own flag stays on, so a check of that flag would
    // wrongly run the callback.
    parent.SetActive(false);
    int calls = 0;
    NodeExt::ExecOnActive(child, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    parent.SetActive(true);
    NodeExt::ExecOnActive(child, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST_F(NodeHelpers, SameNeedsBothPresentAndOnOneNode) {
    Node& other = Child(root, "other");
    EXPECT_TRUE(NodeExt::Same(&root, &root));
    EXPECT_FALSE(NodeExt::Same(&root, &other));
    // Two missing nodes are not the same node, which a bare pointer comparison would claim.
    EXPECT_FALSE(NodeExt::Same(nullptr, nullptr));

    auto& tag = root.AddComponent<Tag>();
    auto& renderer = root.AddComponent<Platform::SpriteRenderer>();
    auto& elsewhere = other.AddComponent<Tag>();
    // Different component types match because their nodes are compared, not the components
    // themselves.
    EXPECT_TRUE(ComponentExt::Same(&tag, &renderer));
    EXPECT_FALSE(ComponentExt::Same(&tag, &elsewhere));
    EXPECT_FALSE(ComponentExt::Same(&tag, nullptr));
    EXPECT_FALSE(ComponentExt::Same(nullptr, nullptr));
}

TEST_F(NodeHelpers, SetVisibleSwitchesTheNodeAndHandsTheComponentBack) {
    Tag& tag = Child(root, "t").AddComponent<Tag>();
    EXPECT_EQ(ComponentExt::SetVisible(&tag, false), &tag);
    EXPECT_FALSE(tag.GetNode().ActiveSelf());
    ComponentExt::SetVisible(tag, true);
    EXPECT_TRUE(tag.GetNode().ActiveSelf());
    // A bare nullptr carries no component type, so the cast supplies Tag. A null component is
    // handed back as null and nothing is switched.
    EXPECT_EQ(ComponentExt::SetVisible(static_cast<Tag*>(nullptr), true), nullptr);
}

TEST_F(NodeHelpers, GetNearestDistanceIgnoresDepthAndKeepsTheEarlierOnTies) {
    // Seen from the origin in x and y, far is 5 away while deep and tie are both 3 away. With
    // depth counted, deep would be about 100 away and lose.
    Tag* far = &Child(root, "far", {0, 5, 0}).AddComponent<Tag>();
    Tag* deep = &Child(root, "deep", {3, 0, 100}).AddComponent<Tag>();
    Tag* tie = &Child(root, "tie", {-3, 0, 0}).AddComponent<Tag>();

    EXPECT_EQ(ComponentExt::GetNearestDistance(std::vector<Tag*>{far, deep, tie}, {0, 0, 0}), deep);
    // The same nodes with the two equal ones swapped: the winner changes with the list order, so a
    // later item must be strictly nearer to replace an earlier one.
    EXPECT_EQ(ComponentExt::GetNearestDistance(std::vector<Tag*>{far, tie, deep}, {0, 0, 0}), tie);
    // Null entries are passed over rather than ending the search.
    EXPECT_EQ(ComponentExt::GetNearestDistance(std::vector<Tag*>{nullptr, far}, {0, 0, 0}), far);
    EXPECT_EQ(ComponentExt::GetNearestDistance(std::vector<Tag*>{}, {0, 0, 0}), nullptr);
}

// --- transforms

TEST(TransformExt, RotationReadsBackWithinMinus180To180) {
    // Pairs of the angle set and the angle read. Whole turns are taken off or added until the
    // value is above -180 and at most 180: 725 - 720 = 5, -190 + 360 = 170, and -180 reads as 180
    // because the lower end is excluded.
    const std::vector<std::pair<float, float>> cases = {
        {270, -90}, {180, 180},  {-180, 180}, {540, 180}, {-190, 170},
        {90, 90},   {-450, -90}, {360, 0},    {725, 5},
    };
    for (const auto& [set, read] : cases) {
        Node n;
        n.SetLocalRotation(set);
        EXPECT_FLOAT_EQ(TransformExt::Rotation(n), read) << set;
    }
}

TEST(TransformExt, AddRotationWrapsThroughTheReadAngle) {
    Node n;
    TransformExt::SetRotation(n, 170);
    // The sum 170 + 20 = 190 is stored as it is; wrapping happens on reading, where 190 - 360 =
    // -170.
    TransformExt::AddRotation(n, 20);
    EXPECT_FLOAT_EQ(n.LocalRotation(), 190);
    EXPECT_FLOAT_EQ(TransformExt::Rotation(n), -170);
}

TEST_F(NodeHelpers, PositionsAreWorldOnesAndKeepTheDepth) {
    Node& parent = Child(root, "parent", {1, 1, 0});
    // Turning and scaling the parent makes local and world axes disagree, so a helper that wrote
    // world numbers into the local position would miss the targets below. The tolerance absorbs
    // rounding from converting there and back.
    parent.SetLocalRotation(90);
    parent.SetLocalScale({2, 2, 1});
    Node& n = Child(parent, "n", {0, 0, 4});

    TransformExt::SetPos(n, 5, 6);
    EXPECT_NEAR(n.Position().x, 5, 1e-4f);
    EXPECT_NEAR(n.Position().y, 6, 1e-4f);
    EXPECT_FLOAT_EQ(n.Position().z, 4);

    TransformExt::AddPos(n, 1, -1);
    EXPECT_NEAR(n.Position().x, 6, 1e-4f);
    EXPECT_NEAR(n.Position().y, 5, 1e-4f);

    // Each single-axis call has to leave the other axis alone: x goes to 0 and then 0.5, and the
    // later change of y must not disturb it.
    TransformExt::SetX(n, 0);
    TransformExt::AddX(n, 0.5f);
    TransformExt::SetY(n, -1);
    EXPECT_NEAR(n.Position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(n.Position().y, -1, 1e-4f);
    EXPECT_FLOAT_EQ(n.Position().z, 4);

    Node& other = Child(root, "other", {-2, 8, 1});
    TransformExt::SetPos(n, other);
    EXPECT_NEAR(n.Position().x, -2, 1e-4f);
    EXPECT_NEAR(n.Position().y, 8, 1e-4f);

    TransformExt::SetLocalPos(n, 0.5f, 0.25f);
    EXPECT_EQ(n.LocalPosition(), Vec3(0.5f, 0.25f, n.LocalPosition().z));
}

TEST(TransformExt, ScaleChangesXAndYOnly) {
    Node n;
    // A z scale unlike the others shows whether the helpers touch it; it has to stay 3 through all
    // three calls.
    n.SetLocalScale({1, 1, 3});
    TransformExt::SetScale(n, 2);
    EXPECT_EQ(n.LocalScale(), Vec3(2, 2, 3));
    TransformExt::AddScale(n, 0.5f);
    EXPECT_EQ(n.LocalScale(), Vec3(2.5f, 2.5f, 3));
    TransformExt::SetScale(n, 1, 4);
    EXPECT_EQ(n.LocalScale(), Vec3(1, 4, 3));
}

// --- UI rects and graphics

TEST_F(NodeHelpers, SetMaxSizeOnlyShrinksAndKeepsProportions) {
    struct Case {
        Vec2 size;
        Vec2 expected;
    };
    // The longer side decides the factor and both sides get it: 300 x 150 is scaled by 100 / 300
    // to 100 x 50. A rect already within the limit is not enlarged, and one exactly at the limit
    // stays as it is.
    const std::vector<Case> cases = {
        {{300, 150}, {100, 50}},
        {{150, 300}, {50, 100}},
        {{80, 40}, {80, 40}},
        {{100, 100}, {100, 100}},
    };
    for (const auto& c : cases) {
        auto& r = Rect(root, c.size);
        UiRectExt::SetMaxSize(r, 100);
        EXPECT_EQ(r.Size(), c.expected) << c.size.x << "x" << c.size.y;
    }
}

TEST_F(NodeHelpers, SetSizeGrowsAroundThePivot) {
    auto& r = Rect(root, {100, 50});
    // With the pivot in the top left corner, growth goes right and down. The pivot stays at (10,
    // 20), so the lower left corner lands at (10, 20 - 80) = (10, -60) and the upper right at (10
    // + 200, 20) = (210, 20).
    r.pivot = {0, 1};
    r.SetAnchoredPosition({10, 20});
    UiRectExt::SetSize(r, 200, 80);
    EXPECT_EQ(r.Size(), Vec2(200, 80));
    EXPECT_EQ(r.AnchoredPosition(), Vec2(10, 20));
    EXPECT_EQ(r.OffsetMin(), Vec2(10, -60));
    EXPECT_EQ(r.OffsetMax(), Vec2(210, 20));
}

TEST_F(NodeHelpers, SetSizeWorksOnStretchedRects) {
    auto& panel = Rect(root, {400, 300});
    auto& inner = Rect(panel.GetNode(), {-20, -20});
    // Anchors on opposite corners make the size the parent's size plus sizeDelta: 400 - 20 = 380
    // and 300 - 20 = 280. These lines must come before the size and the pivot position are read.
    inner.anchorMin = {0, 0};
    inner.anchorMax = {1, 1};
    inner.pivot = {0.25f, 0.5f};
    ASSERT_EQ(inner.Size(), Vec2(380, 280));
    const Vec3 pivotBefore = inner.GetNode().Position();

    // The requested size is the final one, so sizeDelta has to become 300 - 400 = -100 and 200 -
    // 300 = -100; storing 300 x 200 there would give 700 x 500.
    UiRectExt::SetSize(inner, 300, 200);
    EXPECT_EQ(inner.Size(), Vec2(300, 200));
    EXPECT_EQ(inner.GetNode().Position(), pivotBefore);

    UiRectExt::MultiplySize(inner, 0.5f);
    EXPECT_EQ(inner.Size(), Vec2(150, 100));
}

TEST_F(NodeHelpers, SizeRoundsToTwoDecimalsWithTiesToEven) {
    // Both numbers are exact in binary, so they are true ties at the third decimal. In hundredths,
    // 1012.5 goes down to the even 1012 and 1037.5 goes up to the even 1038; rounding halves up
    // would give 10.13 for the first.
    auto& r = Rect(root, {10.125f, 10.375f});
    EXPECT_EQ(UiRectExt::Size(r), Vec2(10.125f, 10.375f));
    EXPECT_EQ(UiRectExt::Size(r, true), Vec2(10.12f, 10.38f));
    EXPECT_FLOAT_EQ(UiRectExt::Height(r), 10.375f);
}

TEST_F(NodeHelpers, UiScaleIsFlat) {
    auto& r = Rect(root, {10, 10});
    UiRectExt::SetScale(r, 2, 3);
    // Here z becomes 0, unlike TransformExt::SetScale, which keeps the z scale it finds.
    EXPECT_EQ(r.GetNode().LocalScale(), Vec3(2, 3, 0));
    auto& img = Child(root, "img").AddComponent<Platform::Image>();
    ImageExtensions::SetScale(img, 1.5f);
    EXPECT_EQ(img.GetNode().LocalScale(), Vec3(1.5f, 1.5f, 0));
}

TEST_F(NodeHelpers, ImageAlphaIsClampedButTextAndSpriteAlphaAreNot) {
    auto& img = Child(root, "img").AddComponent<Platform::Image>();
    img.color = {0.2f, 0.4f, 0.6f, 1};
    auto& text = Child(root, "text").AddComponent<Platform::Text>();
    auto& sprite = Renderer({});

    struct Case {
        float a, image, other;
    };
    // 1.5 and -0.5 lie on either side of the 0 to 1 range: the image stops at 1 and 0, while text
    // and sprite store the raw value. The 0.3 case must stay last, because the AddAlpha check
    // after the loop builds on it: 0.3 + 0.2 = 0.5.
    for (const Case c : {Case{1.5f, 1, 1.5f}, Case{-0.5f, 0, -0.5f}, Case{0.3f, 0.3f, 0.3f}}) {
        ImageExtensions::SetAlpha(img, c.a);
        TextExt::SetAlpha(text, c.a);
        SpriteExt::SetAlpha(sprite, c.a);
        EXPECT_FLOAT_EQ(img.color.a, c.image) << c.a;
        EXPECT_FLOAT_EQ(text.color.a, c.other) << c.a;
        EXPECT_FLOAT_EQ(sprite.color.a, c.other) << c.a;
    }
    EXPECT_EQ(img.color.r, 0.2f);
    SpriteExt::AddAlpha(sprite, 0.2f);
    EXPECT_FLOAT_EQ(sprite.color.a, 0.5f);
}

TEST_F(NodeHelpers, ImageSetMaxSizeStartsFromTheSpritesOwnSize) {
    auto& img = Child(root, "img").AddComponent<Platform::Image>();
    // No rect was added by hand, so this relies on the Image bringing one to its node. The 10 x 10
    // set here must not influence the result.
    img.GetNode().Rect()->sizeDelta = {10, 10};
    img.sprite = MakeSprite(600, 300);
    ImageExtensions::SetMaxSize(img, 100);
    EXPECT_EQ(img.GetNode().Rect()->Size(), Vec2(100, 50));

    // A smaller sprite after the larger one shows that the size is taken afresh from the sprite:
    // 40 x 20 is under the limit and replaces the 100 x 50 left by the previous call.
    img.sprite = MakeSprite(40, 20);
    ImageExtensions::SetMaxSize(img, 100);
    EXPECT_EQ(img.GetNode().Rect()->Size(), Vec2(40, 20));
}

// --- sprite renderers

TEST_F(NodeHelpers, SpriteContainsIncludesTheEdgesAtTheNodesDepth) {
    // The sprite covers x from 1.5 to 2.5 and y from -0.5 to 0.5, so (2.5, 0.5) is its very
    // corner. The tested point has no z, and must be taken at the node's depth of 5 to hit this
    // flat box.
    auto& r = Renderer({2, 0, 5});  // a 1 x 1 sprite centred on its node
    EXPECT_TRUE(SpriteExt::Contains(r, {2, 0}));
    EXPECT_TRUE(SpriteExt::Contains(r, {2.5f, 0.5f}));
    EXPECT_FALSE(SpriteExt::Contains(r, {2.51f, 0}));
    EXPECT_FALSE(SpriteExt::Contains(r, {0, 0}));
}

TEST_F(NodeHelpers, SpriteContainsOfManyCanSkipHiddenOnes) {
    auto& shown = Renderer({-5, 0, 0});
    auto& hidden = Renderer({5, 0, 0});
    hidden.GetNode().SetActive(false);
    // The null entry has to be skipped whichever way the flag is set. With true as the last
    // argument, renderers on inactive nodes do not count either.
    const std::vector<Platform::SpriteRenderer*> all{nullptr, &shown, &hidden};
    EXPECT_TRUE(SpriteExt::Contains(all, {-5, 0}, true));
    EXPECT_FALSE(SpriteExt::Contains(all, {5, 0}, true));
    EXPECT_TRUE(SpriteExt::Contains(all, {5, 0}, false));
    EXPECT_FALSE(SpriteExt::Contains(all, {0, 0}, false));
}

TEST_F(NodeHelpers, MaxBoundsAlwaysTakesInTheOrigin) {
    auto& a = Renderer({2, 0, 0});
    auto& b = Renderer({4, 1, 0});
    // The boxes span x 1.5 to 2.5 and 3.5 to 4.5, yet the minimum x is 0, because the box starts
    // as a point at the origin and grows from there. An empty list leaves just that point, of size
    // zero.
    const Platform::Bounds box = SpriteExt::MaxBounds({&a, &b});
    EXPECT_EQ(box.Min(), Vec3(0, -0.5f, 0));
    EXPECT_EQ(box.Max(), Vec3(4.5f, 1.5f, 0));
    EXPECT_EQ(SpriteExt::MaxBounds({}).Size(), Vec3(0, 0, 0));
}

TEST_F(NodeHelpers, SpriteSizeIsItsWorldSize) {
    // 200 pixels are 2 units, so a scale of 1.5 gives 3; adding 0.5 makes the scale 2 and the
    // height 4.
    auto& r = Renderer({}, 200);
    SpriteExt::SetScale(r, 1.5f);
    EXPECT_EQ(SpriteExt::Size(r), Vec2(3, 3));
    EXPECT_FLOAT_EQ(SpriteExt::Width(r), 3);
    SpriteExt::AddScale(r, 0.5f);
    EXPECT_FLOAT_EQ(SpriteExt::Height(r), 4);
}

TEST_F(NodeHelpers, SetSpriteKeepsTheShownSpriteWhenTheNewOneIsMissing) {
    auto& r = Renderer({});
    const auto shown = r.sprite;
    SpriteExt::SetSprite(&r, nullptr);
    EXPECT_EQ(r.sprite, shown);
    const auto next = MakeSprite(10, 10);
    SpriteExt::SetSprite(&r, next);
    EXPECT_EQ(r.sprite, next);
    // A missing renderer is accepted and nothing happens; the test passes here by not crashing.
    SpriteExt::SetSprite(nullptr, next);
}

TEST_F(NodeHelpers, AnchorToCameraMovesInXAndYOnly) {
    auto& cam = Child(root, "camera", {1, 2, -10}).AddComponent<Platform::Camera>();
    // The orthographic size is half the view height, and the width follows from 1000 / 500. Anchor
    // (1, 0) is the bottom right corner: x = 1 + 10 = 11 and y = 2 - 5 = -3, while the sprite
    // keeps its own z of 3.
    cam.orthographicSize = 5;  // a 20 x 10 view on a 2:1 screen
    auto& r = Renderer({0, 0, 3});
    SpriteExt::AnchorToCamera(r, cam, {1, 0});
    EXPECT_EQ(r.GetNode().Position(), Vec3(11, -3, 3));
}

TEST_F(NodeHelpers, SignedPosGivesTheSignPerAxis) {
    struct Case {
        Vec3 pos;
        Vec2 sign;
    };
    // Zero has sign 0 on its axis. So has 1e-39, which is smaller than the smallest normal float,
    // even though it is not exactly zero.
    for (const Case c :
         {Case{{-3, 0, 0}, {-1, 0}}, Case{{2, -0.5f, 0}, {1, -1}}, Case{{1e-39f, 4, 0}, {0, 1}}}) {
        auto& r = Renderer(c.pos);
        EXPECT_EQ(SpriteExt::SignedPos(r), c.sign) << c.pos.x << "," << c.pos.y;
    }
}

TEST_F(NodeHelpers, SpriteRotationReadsLikeATransform) {
    auto& r = Renderer({});
    SpriteExt::SetRotation(r, 270);
    EXPECT_FLOAT_EQ(SpriteExt::Rotation(r), -90);
    // From the read angle, -90 - 100 = -190, which reads as 170.
    SpriteExt::AddRotation(r, -100);
    EXPECT_FLOAT_EQ(SpriteExt::Rotation(r), 170);
}

TEST_F(NodeHelpers, SpriteSetParentKeepsTheWorldPlacement) {
    auto& r = Renderer({3, 4, 0});
    Node& holder = Child(root, "holder", {1, 1, 0});
    SpriteExt::SetParent(r, &holder);
    EXPECT_EQ(r.GetNode().Parent(), &holder);
    EXPECT_EQ(r.GetNode().Position(), Vec3(3, 4, 0));
    // The world position stays, so the local one becomes the difference to the new parent: (3 - 1,
    // 4 - 1) = (2, 3).
    EXPECT_EQ(r.GetNode().LocalPosition(), Vec3(2, 3, 0));
}
