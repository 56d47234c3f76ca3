/*
 * Tests the bowl, which fades its layers in one by one as they are poured, and the ingredient
 * group, which gives one alpha to all sprites below it. `ShowMix` starts a layer by id and refuses
 * ids that are unknown or already started; the layer waits out its delay, fades to its own opacity
 * and marks itself done. Two kinds of completion differ: `IsDone` on the bowl follows the started
 * layers, while `OnMixDone` fires once after the last fade has ended. Time passes only through
 * `Run`, so states can be checked mid-fade.
 */
#include "food/TikoFoodGameBowl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FoodRig.h"
#include "food/TikoFoodGameBowlMixLiquid.h"
#include "food/TikoFoodGameIngredGroup.h"
#include "platform/render/SpriteRenderer.h"

using namespace FoodTest;
using Platform::Node;
using Tiko::Food::TikoFoodGameBowl;
using Tiko::Food::TikoFoodGameBowlMixLiquid;
using Tiko::Food::TikoFoodGameIngredGroup;

namespace {

// A bowl with a milk layer (opacity 0.8) and a cream layer that waits a quarter second before it fades;
// with `duplicateMilk`, a second milk layer under an inactive node later in the bowl. Beside it an
// ingredient group at (2, 2) with a sprite, another under an inactive node, and a loose sprite.
class BowlTest : public FoodScene {
  protected:
    void SetUp() override {
        FoodScene::SetUp();
        food = [this](Node& root, Node&) {
            Node& bowl = root.CreateChild("Bowl");
            bowl.SetPosition({0, -2, 0});
            AddLayer(bowl, "Milk", "milk", 0.8f, 0);
            AddLayer(bowl, "Cream", "cream", 1, 0.25f);
            if (duplicateMilk) {
                Node& hidden = bowl.CreateChild("Hidden");
                AddLayer(hidden, "Milk", "milk", 1, 0);
                hidden.SetActive(false);
            }
            bowl.AddComponent<TikoFoodGameBowl>();

            Node& group = root.CreateChild("Group");
            group.SetPosition({2, 2, 0});
            group.CreateChild("A").AddComponent<Platform::SpriteRenderer>();
            Node& off = group.CreateChild("Off");
            off.CreateChild("B").AddComponent<Platform::SpriteRenderer>();
            off.SetActive(false);
            group.AddComponent<TikoFoodGameIngredGroup>().initAlpha = 0.6f;
            Node& loose = root.CreateChild("Loose");
            loose.SetPosition({-3, 1, 4});
            loose.AddComponent<Platform::SpriteRenderer>();
        };
    }

    // The layer's node is left active here; hiding it at the start is up to the component, as the
    // first test checks.
    static void AddLayer(Node& parent, const std::string& name, const std::string& id, float alpha,
                         float delay) {
        Node& n = parent.CreateChild(name);
        n.AddComponent<Platform::SpriteRenderer>().sprite = SpriteOfUnits(3, 1);
        auto& layer = n.AddComponent<TikoFoodGameBowlMixLiquid>();
        layer.id = id;
        layer.targetAlpha = alpha;
        layer.delay = delay;
    }

    // The listener can be attached only after Boot, since the bowl does not exist earlier.
    void Start() {
        Boot();
        Bowl().OnMixDone += [this] { ++mixDone; };
    }

    TikoFoodGameBowl& Bowl() const { return *NodeAt("Food/Bowl").GetComponent<TikoFoodGameBowl>(); }
    Node& Layer(const std::string& path) const { return NodeAt("Food/Bowl/" + path); }
    float Alpha(const std::string& path) const {
        return Layer(path).GetComponent<Platform::SpriteRenderer>()->color.a;
    }
    bool LayerDone(const std::string& path) const {
        return Layer(path).GetComponent<TikoFoodGameBowlMixLiquid>()->IsDone.Value();
    }
    TikoFoodGameIngredGroup& Group() const {
        return *NodeAt("Food/Group").GetComponent<TikoFoodGameIngredGroup>();
    }
    float SpriteAlpha(const std::string& path) const {
        return NodeAt(path).GetComponent<Platform::SpriteRenderer>()->color.a;
    }
    // Rounds to the nearest whole frame, so short spans are not exact. With frames of 1/32 s, 0.25
    // s is 8 frames, 0.3 s becomes 10 and 0.1 s becomes 3.
    void Run(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }

    // Read while the scene is being built, so a test has to set it before calling `Start`.
    bool duplicateMilk = false;
    int mixDone = 0;
};

}  // namespace

TEST_F(BowlTest, ALayerStartsHiddenAndFadesInToItsOpacity) {
    Start();
    EXPECT_FALSE(Layer("Milk").ActiveSelf());
    EXPECT_FALSE(Layer("Cream").ActiveSelf());
    ASSERT_TRUE(Bowl().ShowMix("milk", 0.5f));
    EXPECT_TRUE(Layer("Milk").ActiveSelf());
    EXPECT_EQ(Alpha("Milk"), 0);
    Run(0.25f);
    // Eight frames are half of the 0.5 s fade, hence half of 0.8. The tolerance equals the change
    // of one frame, 0.8 / 16 = 0.05.
    EXPECT_TRUE(Near(Alpha("Milk"), 0.4f, 0.05f));
    EXPECT_FALSE(LayerDone("Milk"));
    Run(0.3f);
    EXPECT_FLOAT_EQ(Alpha("Milk"), 0.8f);
    EXPECT_TRUE(LayerDone("Milk"));
    EXPECT_FALSE(Layer("Cream").ActiveSelf());
}

TEST_F(BowlTest, ALayerWithADelayStaysClearUntilItsWaitIsOver) {
    Start();
    ASSERT_TRUE(Bowl().ShowMix("cream", 0.5f));
    // Six frames, about 0.19 s, fall inside the wait of 0.25 s: the layer is already active but
    // fully clear. Ten more bring the total to 0.5 s, midway through the fade, and the last
    // thirteen pass its end at 0.75 s.
    Run(0.2f);
    EXPECT_TRUE(Layer("Cream").ActiveSelf());
    EXPECT_EQ(Alpha("Cream"), 0);
    Run(0.3f);
    EXPECT_GT(Alpha("Cream"), 0);
    EXPECT_LT(Alpha("Cream"), 1);
    Run(0.4f);
    EXPECT_FLOAT_EQ(Alpha("Cream"), 1);
}

TEST_F(BowlTest, ShowMixRefusesUnknownStartedAndFinishedLayers) {
    Start();
    EXPECT_FALSE(Bowl().ShowMix("chocolate", 0.5f));
    EXPECT_TRUE(Bowl().StartedLayers().empty());
    EXPECT_FALSE(Layer("Milk").ActiveSelf());
    EXPECT_FALSE(Layer("Cream").ActiveSelf());

    ASSERT_TRUE(Bowl().ShowMix("milk", 0.5f));
    Run(0.1f);
    const float fading = Alpha("Milk");
    EXPECT_FALSE(Bowl().ShowMix("milk", 0.5f)) << "a second pour of the same layer while it fades in";
    EXPECT_EQ(Alpha("Milk"), fading);
    // The bowl has two layers, so counting the refused second pour would make it look complete
    // with the cream still missing.
    EXPECT_FALSE(Bowl().IsDone()) << "the milk counts once";
    Run(0.6f);
    EXPECT_FALSE(Bowl().ShowMix("milk", 0.5f)) << "a finished layer";
    EXPECT_FLOAT_EQ(Alpha("Milk"), 0.8f);
    EXPECT_EQ(Bowl().StartedLayers().size(), 1u);
}

TEST_F(BowlTest, TheBowlIsDoneWhenEveryLayerIsInAndSaysSoOnce) {
    Start();
    EXPECT_FALSE(Bowl().IsDone());
    Bowl().ShowMix("milk", 0.5f);
    Bowl().ShowMix("cream", 0.5f);
    // Both layers have only been started and neither has faded, yet this is already true. Code
    // that needs the finished picture has to wait for `OnMixDone`.
    EXPECT_TRUE(Bowl().IsDone());
    // After 19 frames, about 0.59 s, the milk's 0.5 s are over, but the cream needs its delay as
    // well and ends at 0.75 s.
    Run(0.6f);
    ASSERT_TRUE(LayerDone("Milk"));
    EXPECT_EQ(mixDone, 0) << "the cream is still fading in";
    Run(0.4f);
    ASSERT_TRUE(LayerDone("Cream"));
    EXPECT_EQ(mixDone, 1);
    // Sends a finished layer's signal a second time; the bowl must not announce the mix again.
    Layer("Milk").GetComponent<TikoFoodGameBowlMixLiquid>()->IsDone.Next(true);
    Run(0.5f);
    EXPECT_EQ(mixDone, 1);
}

TEST_F(BowlTest, ALaterLayerWithTheSameIdTakesItsPlace) {
    duplicateMilk = true;
    Start();
    ASSERT_TRUE(Bowl().ShowMix("milk", 0.2f));
    // Lookup by id yields the layer found last, even though its parent was built inactive. The
    // earlier milk can then no longer be reached by id and stays hidden.
    EXPECT_EQ(Bowl().Layer("milk"), Layer("Hidden/Milk").GetComponent<TikoFoodGameBowlMixLiquid>());
    Run(0.3f);
    EXPECT_FLOAT_EQ(Alpha("Hidden/Milk"), 1);
    EXPECT_FALSE(Layer("Milk").ActiveSelf());
}

TEST_F(BowlTest, AnIngredientGroupFadesEverySpriteUnderItTogether) {
    Start();
    EXPECT_EQ(Group().Alpha.Value(), 0.6f);
    EXPECT_EQ(SpriteAlpha("Food/Group/A"), 0.6f);
    EXPECT_EQ(SpriteAlpha("Food/Group/Off/B"), 0.6f) << "inactive ones too";
    // A new value replaces the old one instead of multiplying with it: the result is 0.25, not 0.6
    // x 0.25 = 0.15.
    Group().Alpha.Next(0.25f);
    EXPECT_EQ(SpriteAlpha("Food/Group/A"), 0.25f);
    EXPECT_EQ(SpriteAlpha("Food/Group/Off/B"), 0.25f);
    EXPECT_EQ(SpriteAlpha("Food/Loose"), 1);
}

TEST_F(BowlTest, ARendererAddedToAGroupMovesUnderItWhereItIsAndFollowsItsAlpha) {
    Start();
    Group().Alpha.Next(0.3f);
    // Null is ignored and, further down, adding the same renderer twice counts once, so the number
    // goes from 2 to 3 and not beyond.
    Group().AddRenderer(nullptr);
    EXPECT_EQ(Group().RendererCount(), 2u);
    auto* loose = NodeAt("Food/Loose").GetComponent<Platform::SpriteRenderer>();
    Group().AddRenderer(loose);
    Group().AddRenderer(loose);
    EXPECT_EQ(Group().RendererCount(), 3u);
    Node& moved = NodeAt("Food/Group/Loose");
    // The world position survives the change of parent. With the group at (2, 2), a sprite that
    // stays at (-3, 1) gets the local position (-5, -1).
    EXPECT_TRUE(Near(moved.Position().x, -3));
    EXPECT_TRUE(Near(moved.Position().y, 1));
    // On joining, the sprite takes the group's current alpha, not the `initAlpha` of 0.6.
    EXPECT_EQ(loose->color.a, 0.3f);
    Group().Alpha.Next(0.9f);
    EXPECT_EQ(loose->color.a, 0.9f);
}
