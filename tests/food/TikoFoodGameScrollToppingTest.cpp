/*
 * Drives a scrolling strip of toppings with simulated fingers and checks what it shows, carries
 * and lets go. The fixture registers pictures and a JSON list for one food, builds the strip, a
 * separate sprite for the carried picture and a target area, and then loads the game scene. Most
 * cases call ShowStrip first, because the touch points from Slot are right only once the strip and
 * its content are at rest. A mostly sideways drag has to scroll, while an upward one has to pull a
 * topping out, and the released list records where a carried picture was let go. One plain test
 * feeds malformed JSON to the parser.
 */
#include "food/TikoFoodGameScrollTopping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FoodRig.h"
#include "food/TikoFoodGameScrollToppingData.h"
#include "food/TikoFoodGameScrollToppingItem.h"
#include "food/TikoFoodGameToppingTarget.h"
#include "food/TikoFoodGameToppingTargetItem.h"
#include "platform/render/SpriteRenderer.h"

using namespace FoodTest;
using Platform::Vec2;
using Tiko::Food::TikoFoodGameScrollTopping;
using Tiko::Food::TikoFoodGameScrollToppingData;
using Tiko::Food::TikoFoodGameScrollToppingItem;
using Tiko::Food::TikoFoodGameToppingTarget;
using Tiko::Food::TikoFoodGameToppingTargetItem;

namespace {

constexpr int kToppings = 8;
constexpr float kStripY = -3;
const Vec2 kShown{0, kStripY};
const Vec2 kHidden{0, -8};

// Eight one-unit toppings of the food "choco", 1.5 apart from x = -4.5 with six in view (so the
// content scrolls from 0 down to -3), two pictures each; the food's 4 x 3 area is around (0, 2).
class ScrollToppingTest : public FoodScene {
  protected:
    void SetUp() override {
        FoodScene::SetUp();
        AddSound("lift");
        std::string models;
        for (int i = 0; i < kToppings; ++i) {
            const std::string t = "toppings/choco/t" + std::to_string(i);
            AddPicture(t, 128, 128);
            AddPicture(t + "_a", 64, 64);
            AddPicture(t + "_b", 64, 64);
            models += std::string(i ? "," : "") + "{\"sprThumb\":\"" + t + "\",\"sprContents\":[\"" + t +
                      "_a\",\"" + t + "_b\"]}";
        }
        // The name has to match what the strip is set up with below: the prefix "toppings" and the
        // selected food "choco" meet in "toppings/choco".
        AddJson("toppings/choco", "{\"models\":[" + models + "]}");

        food = [](Platform::Node& root, Platform::Node&) {
            Platform::Node& node = root.CreateChild("Strip");
            node.SetPosition({kHidden.x, kHidden.y, 0});
            node.AddComponent<Platform::BoxCollider2D>().size = {12, 1.6f};
            auto& strip = node.AddComponent<TikoFoodGameScrollTopping>();
            strip.parentItem = &node.CreateChild("Content");
            strip.templateItem = {"Topping", [](Platform::Node& n) {
                                      n.AddComponent<Platform::SpriteRenderer>();
                                      n.AddComponent<TikoFoodGameScrollToppingItem>();
                                  }};
            strip.resourcePrefix = "toppings";
            strip.startPosX = -4.5f;
            strip.spacing = 1.5f;
            strip.sfxItemStartDrag = "lift";
            Platform::Node& dragged = root.CreateChild("Dragged");
            strip.draggedItem = &dragged.AddComponent<Platform::SpriteRenderer>();
            strip.draggedItem->sortingOrder = 10;
            // The strip starts inactive, so Show has to activate it. Its toppings must exist
            // before that, since the building test reads them without calling Show.
            node.SetActive(false);

            Platform::Node& target = root.CreateChild("Target");
            target.SetPosition({0, 2, 0});
            auto& t = target.AddComponent<TikoFoodGameToppingTarget>();
            auto& area = target.AddComponent<Platform::SpriteRenderer>();
            area.sprite = SpriteOfUnits(4, 3);
            t.boundRenderers = {&area};
            t.templateItem = {"Placed", [](Platform::Node& n) {
                                  n.AddComponent<Platform::SpriteRenderer>();
                                  n.AddComponent<Platform::BoxCollider2D>();
                                  n.AddComponent<TikoFoodGameToppingTargetItem>();
                              }};
        };
        // The food is chosen while the menu is up, so that it is already set when the game scene
        // loads and the strip looks for its toppings. Strip() can be used only after that load.
        Boot("Menu");
        System().SelectedFood = "choco";
        app->Scenes().LoadSceneNow("Game");
        Step();
        // Stores a copy of the position at the moment of the event. One sprite serves every pull,
        // so a kept reference would show just the latest place.
        Strip().OnReleasedDraggedItem +=
            [this](Platform::SpriteRenderer& r) { released.push_back(r.GetNode().Position().XY()); };
    }

    TikoFoodGameScrollTopping& Strip() const {
        return *NodeAt("Food/Strip").GetComponent<TikoFoodGameScrollTopping>();
    }
    TikoFoodGameToppingTarget& Target() const {
        return *NodeAt("Food/Target").GetComponent<TikoFoodGameToppingTarget>();
    }
    TikoFoodGameScrollToppingItem& Item(int i) const { return *Strip().Items()[static_cast<std::size_t>(i)]; }
    Platform::SpriteRenderer& Dragged() const {
        return *NodeAt("Food/Dragged").GetComponent<Platform::SpriteRenderer>();
    }
    // This is a world position, but it equals the scroll offset, because the strip itself stays at
    // x = 0 whether shown or hidden.
    float ContentX() const { return NodeAt("Food/Strip/Content").Position().x; }
    /// World position of topping i while the content rests at 0.
    static Vec2 Slot(int i) { return {-4.5f + 1.5f * static_cast<float>(i), kStripY}; }

    /// Shows the strip and waits until it and its content have settled.
    void ShowStrip() {
        Strip().Show(kShown);
        // 17 steps for the strip to arrive and 7 more for its content to settle, the same split
        // the show and hide test checks.
        Step(24);
    }
    /// A finger pressing topping i and lifting it well above the strip, still down at the end.
    void Lift(int i, Vec2 to, int id = 0) {
        const Vec2 at = Slot(i);
        Down(at, id);
        // A short move upwards first, so the gesture begins as a pull and not as a scroll. The
        // next one goes 2 units up, past the height at which a topping comes loose: 1.7 is too
        // little in the pulling test and 1.9 is enough.
        Move(at + Vec2{0, 0.3f}, id);
        Move(at + Vec2{0, 2}, id);
        Move(to, id);
    }
    // Without a sprite this gives an empty name, so a failed pull shows up as a plain mismatch
    // instead of a null dereference.
    std::string DraggedPicture() const { return Dragged().sprite ? Dragged().sprite->name : ""; }

    std::vector<Vec2> released;
};

// One swipe: how far the finger goes sideways, and where the content must come to rest afterwards.
struct ScrollCase {
    const char* name;
    float dx;
    float restX;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// instead of its raw bytes.
void PrintTo(const ScrollCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollToppingScrollTest : public ScrollToppingTest, public ::testing::WithParamInterface<ScrollCase> {};

// The content may rest between -3 and 0. So -2 stays as it is, -5 is pulled back to -3, and 2 is
// pulled back to 0.
const ScrollCase kScrollCases[] = {
    {"InsideTheRangeTheContentStays", -2, -2},
    {"PastTheLastToppingItSnapsBackToShowTheLastSix", -5, -3},
    {"RightOfTheStartItSnapsBackToTheStart", 2, 0},
};

}  // namespace

TEST_F(ScrollToppingTest, BuildsOneToppingPerModelOfTheSelectedFood) {
    ASSERT_EQ(Strip().Items().size(), static_cast<std::size_t>(kToppings));
    for (int i = 0; i < kToppings; ++i) {
        const std::string t = "toppings/choco/t" + std::to_string(i);
        ASSERT_NE(Item(i).Renderer()->sprite, nullptr);
        EXPECT_EQ(Item(i).Renderer()->sprite->name, t);
        ASSERT_NE(Item(i).SpriteImg(), nullptr);
        EXPECT_EQ(Item(i).SpriteImg()->name, t + "_a");
        EXPECT_TRUE(Near(Item(i).GetNode().Position().x, Slot(i).x));
    }
    // Nothing has been shown or touched yet, so the carried picture is hidden and the strip takes
    // no input.
    EXPECT_FALSE(Dragged().GetNode().ActiveSelf());
    EXPECT_TRUE(Strip().Disabled);
}

TEST_F(ScrollToppingTest, ShowsWithTheContentComingInAndHidesBackToItsPlace) {
    bool shown = false;
    Strip().Show(kShown, [&shown] { shown = true; });
    EXPECT_TRUE(NodeAt("Food/Strip").ActiveSelf());
    EXPECT_FALSE(Strip().Disabled);
    // The content starts 5 units to the right and slides in, on top of the strip's own movement
    // from below.
    EXPECT_TRUE(Near(ContentX(), 5));
    Step(17);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Near(NodeAt("Food/Strip").Position().y, kStripY));
    // The callback belongs to the strip's arrival and does not wait for the content, which is
    // still moving at this point.
    EXPECT_TRUE(Strip().IsSnapping());
    Step(7);
    EXPECT_TRUE(Near(ContentX(), 0));

    bool hidden = false;
    Strip().Hide([&hidden] { hidden = true; });
    // Input is cut off as soon as hiding begins, while the node stays active until the slide is
    // over.
    EXPECT_TRUE(Strip().Disabled);
    Step(17);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(NodeAt("Food/Strip").ActiveSelf());
    EXPECT_TRUE(Near(NodeAt("Food/Strip").Position().y, kHidden.y));
}

TEST_P(ScrollToppingScrollTest, AMostlySidewaysDragScrollsTheContent) {
    ShowStrip();
    // The 0.4 upwards makes the swipe slightly slanted, as a real finger would be. It must still
    // count as a scroll and not pull topping 3 out.
    Swipe(Slot(3), {GetParam().dx, 0.4f});
    EXPECT_TRUE(Near(ContentX(), GetParam().dx, 1e-3f)) << "the content follows the finger";
    EXPECT_TRUE(released.empty());
    // The content may overshoot with the finger, for example to -5, and these steps give it time
    // to return to its range.
    Step(8);
    EXPECT_TRUE(Near(ContentX(), GetParam().restX, 1e-3f));
    for (int i = 0; i < kToppings; ++i) EXPECT_TRUE(Item(i).GetNode().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Scrolls, ScrollToppingScrollTest, ::testing::ValuesIn(kScrollCases));

TEST_F(ScrollToppingTest, PullingAToppingUpCarriesItsPictureAndPutsTheToppingBack) {
    ShowStrip();
    const Vec2 at = Slot(1);
    Down(at);
    Move(at + Vec2{0, 0.3f});
    Move(at + Vec2{0, 1.7f});
    EXPECT_FALSE(Dragged().GetNode().ActiveSelf()) << "not yet far enough up";
    // Now 1.9 units up: the topping leaves the strip and the separate sprite takes over with the
    // first of its two pictures.
    Move(at + Vec2{0.5f, 1.9f});
    EXPECT_FALSE(Item(1).GetNode().ActiveSelf());
    EXPECT_TRUE(Dragged().GetNode().ActiveSelf());
    EXPECT_EQ(DraggedPicture(), "toppings/choco/t1_a");
    EXPECT_TRUE(Sfx().IsSoundPlaying("lift"));
    Move({2, 1});
    EXPECT_TRUE(Near(Dragged().GetNode().Position().x, 2, 1e-3f));
    EXPECT_TRUE(Near(Dragged().GetNode().Position().y, 1, 1e-3f));
    EXPECT_TRUE(Near(ContentX(), 0)) << "the strip does not scroll under a pulled topping";
    Up({2, 1});

    ASSERT_EQ(released.size(), 1u);
    EXPECT_TRUE(Near(released[0].x, 2, 1e-3f));
    EXPECT_FALSE(Dragged().GetNode().ActiveSelf());
    EXPECT_TRUE(Item(1).GetNode().ActiveSelf());
    // The topping pulses when it returns, and must be back at its normal scale once the pulse
    // ends, or repeated pulls would change its size.
    EXPECT_TRUE(Item(1).IsPulsing());
    Step(8);
    EXPECT_FALSE(Item(1).IsPulsing());
    EXPECT_TRUE(Near(Item(1).GetNode().LocalScale().x, 1));

    // The same topping again gives its next picture, then the first once more.
    for (const char* picture : {"toppings/choco/t1_b", "toppings/choco/t1_a"}) {
        Lift(1, {0, 1});
        EXPECT_EQ(DraggedPicture(), picture);
        Up({0, 1});
    }
    // One release from the first pull and two from the loop, which wraps from the second picture
    // back to the first.
    EXPECT_EQ(released.size(), 3u);
}

TEST_F(ScrollToppingTest, AToppingLetGoOnTheFoodIsPlacedThere) {
    // A second listener beside the fixture's own. Both run on a release, so released still counts
    // the drops that the target refuses.
    Strip().OnReleasedDraggedItem += [this](Platform::SpriteRenderer& r) { Target().TryAddTopping(r, 0); };
    ShowStrip();
    Lift(2, {0.5f, 2});
    Up({0.5f, 2});
    ASSERT_EQ(Target().ItemCount(), 1);
    const TikoFoodGameToppingTargetItem& placed = *Target().Items()[0];
    EXPECT_EQ(placed.Renderer()->sprite->name, "toppings/choco/t2_a");
    EXPECT_TRUE(Near(placed.GetNode().Position().x, 0.5f, 1e-3f));

    // The area spans x from -2 to 2, so 4.5 lies beside it. The release is still reported, but the
    // target turns the topping down.
    Lift(2, {4.5f, 0.5f});
    Up({4.5f, 0.5f});
    EXPECT_EQ(released.size(), 2u);
    EXPECT_EQ(Target().ItemCount(), 1) << "let go beside the food, nothing is placed";
}

TEST_F(ScrollToppingTest, HidingTheStripDuringAPullPutsTheToppingBack) {
    ShowStrip();
    Lift(4, {0, 1}, 0);
    // Hiding has to end the pull by itself, because the strip will not hear the finger go up.
    Strip().Hide();
    EXPECT_FALSE(Dragged().GetNode().ActiveSelf());
    EXPECT_TRUE(Item(4).GetNode().ActiveSelf());
    Step(17);
    ASSERT_FALSE(NodeAt("Food/Strip").ActiveSelf());
    // The finger leaves while the strip is away and never hears of it.
    Up({0, 1}, 0);
    EXPECT_TRUE(released.empty());

    ShowStrip();
    // A different finger is used here: if the strip still held on to finger 0, this pull would be
    // ignored. The next picture comes with a release, not with a pull, so this is still the first.
    Lift(4, {0, 1}, 1);
    EXPECT_EQ(DraggedPicture(), "toppings/choco/t4_a")
        << "nothing was placed, so the picture did not move on";
    Up({0, 1}, 1);
    EXPECT_EQ(released.size(), 1u);
}

TEST_F(ScrollToppingTest, ASecondFingerOnTheStripChangesNothing) {
    ShowStrip();
    Lift(1, {0, 1}, 0);
    // This swipe would scroll the strip if finger 1 were alone. While finger 0 carries a topping
    // it must neither scroll nor pull out topping 5.
    Swipe(Slot(5), {-3, 0}, 1);
    EXPECT_TRUE(Near(ContentX(), 0));
    EXPECT_TRUE(released.empty());
    EXPECT_TRUE(Item(5).GetNode().ActiveSelf());
    Move({1, 0.5f}, 0);
    EXPECT_TRUE(Near(Dragged().GetNode().Position().x, 1, 1e-3f));
    Up({1, 0.5f}, 0);
    EXPECT_EQ(released.size(), 1u);

    // A finger resting on the strip while another scrolls it.
    Down(Slot(6), 1);
    Swipe(Slot(2), {-2, 0}, 0);
    // Lifting the resting finger must not disturb the scroll made by the other one. The content
    // stays at -2, which is inside its range.
    Up(Slot(6), 1);
    EXPECT_TRUE(Near(ContentX(), -2, 1e-3f));
}

TEST(ScrollToppingData, ReadsWhatItCanAndRefusesWhatIsNotAnObject) {
    EXPECT_FALSE(TikoFoodGameScrollToppingData::Parse("[1, 2]"));
    EXPECT_FALSE(TikoFoodGameScrollToppingData::Parse("{\"models\": "));
    // Three entries go in and two come out. The bare number is dropped, while the objects are kept
    // with their unusable fields left empty: a picture name that is a number, contents that are
    // not a list, a null, and a name no picture has.
    const auto data = TikoFoodGameScrollToppingData::Parse(
        R"({"models": [3, {"sprThumb": 7, "sprContents": "x"}, {"sprContents": [null, "nowhere"]}]})");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->models.size(), 2u);
    EXPECT_EQ(data->models[0].sprThumb, nullptr);
    EXPECT_TRUE(data->models[1].sprContents.empty());
}
