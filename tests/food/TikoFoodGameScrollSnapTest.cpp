/*
 * Exercises a strip of pages through touches and direct calls: swiping, tapping the items, setting
 * the page index, and showing or hiding the strip. A test first calls Build with a direction,
 * which boots the scene. A press then goes to the strip, which hands it to the item underneath;
 * once the finger drags, the pages follow it and the release picks a page to snap to instead of a
 * tap. Snaps and glides take time, so end positions are checked after enough frames have been
 * stepped.
 */
#include "food/TikoFoodGameScrollSnap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FoodRig.h"
#include "food/TikoFoodGameScrollItemBase.h"
#include "food/TikoFoodGameScrollItemGroup.h"
#include "platform/render/SpriteRenderer.h"

using namespace FoodTest;
using Platform::Vec2;
using Tiko::Food::TikoFoodGameScrollItemBase;
using Tiko::Food::TikoFoodGameScrollItemGroup;
using Tiko::Food::TikoFoodGameScrollSnap;
using Direction = TikoFoodGameScrollSnap::Direction;

namespace {

class TapItem : public TikoFoodGameScrollItemBase {
  public:
    int taps = 0;
    void OnTap() override { ++taps; }
};

// A strip at the origin of three 4 x 4 pages, each with one 1 x 1 item at its centre; its collider
// covers the whole view, so every press lands on it.
class ScrollSnapTest : public FoodScene {
  protected:
    // A separate call instead of SetUp because the direction differs from test to test and has to
    // be known before the scene boots.
    void Build(Direction direction) {
        food = [direction](Platform::Node& root, Platform::Node&) {
            Platform::Node& node = root.CreateChild("Strip");
            node.AddComponent<Platform::BoxCollider2D>().size = {40, 20};
            auto& strip = node.AddComponent<TikoFoodGameScrollSnap>();
            strip.direction = direction;
            strip.showPos = {0, -2};
            auto& bounds = node.CreateChild("Bounds").AddComponent<Platform::SpriteRenderer>();
            // The 4 x 4 bounds give the distance between pages, which PagesAround relies on as its
            // factor of 4.
            bounds.sprite = SpriteOfUnits(4, 4);
            strip.boundRenderer = &bounds;
            for (int i = 0; i < 3; ++i) {
                Platform::Node& page = node.CreateChild("page" + std::to_string(i));
                page.AddComponent<TikoFoodGameScrollItemGroup>();
                Platform::Node& item = page.CreateChild("item");
                auto& renderer = item.AddComponent<Platform::SpriteRenderer>();
                renderer.sprite = SpriteOfUnits(1, 1);
                item.AddComponent<TapItem>().boundRenderer = &renderer;
            }
        };
        Boot();
    }
    TikoFoodGameScrollSnap& Strip() const {
        return *NodeAt("Food/Strip").GetComponent<TikoFoodGameScrollSnap>();
    }
    Vec2 PagePos(int i) const { return NodeAt("Food/Strip/page" + std::to_string(i)).LocalPosition().XY(); }
    TapItem& Item(int page) const {
        return *NodeAt("Food/Strip/page" + std::to_string(page) + "/item").GetComponent<TapItem>();
    }
    // 0.3 seconds of snap are over on the tenth frame.
    void Settle() { Step(12); }

    ::testing::AssertionResult PagesAround(int page, Direction direction) const {
        for (int i = 0; i < 3; ++i) {
            const float along = static_cast<float>(i - page) * 4;
            // With page 1 shown, a horizontal strip has its pages at x -4, 0 and 4; a vertical one
            // has them at y 4, 0 and -4, the next page lying below.
            const Vec2 expected = direction == Direction::Horizontal ? Vec2{along, 0} : Vec2{0, -along};
            const Vec2 p = PagePos(i);
            if (!Near(p.x, expected.x) || !Near(p.y, expected.y))
                return ::testing::AssertionFailure() << "page " << i << " at (" << p.x << ", " << p.y
                                                     << "), not (" << expected.x << ", " << expected.y << ")";
        }
        return ::testing::AssertionSuccess();
    }
};

struct SwipeCase {
    const char* name;
    Direction direction;
    int startPage;
    Vec2 drag;
    int expectedPage;
};

void PrintTo(const SwipeCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollSnapSwipeTest : public ScrollSnapTest, public ::testing::WithParamInterface<SwipeCase> {};

// A drag of 1 along the axis turns the page and one of 0.5 snaps back. The first and last pages
// hold even against a drag of 1 outwards, and 3 units across the axis count for nothing.
const SwipeCase kSwipes[] = {
    {"LeftBeyondTheLimitShowsTheNextPage", Direction::Horizontal, 0, {-1, 0}, 1},
    {"LeftWithinTheLimitSnapsBack", Direction::Horizontal, 0, {-0.5f, 0}, 0},
    {"RightOnTheFirstPageStaysThere", Direction::Horizontal, 0, {1, 0}, 0},
    {"RightBeyondTheLimitShowsThePreviousPage", Direction::Horizontal, 2, {1, 0}, 1},
    {"LeftOnTheLastPageStaysThere", Direction::Horizontal, 2, {-1, 0}, 2},
    {"UpwardsOnAVerticalStripShowsTheNextPage", Direction::Vertical, 0, {0, 1}, 1},
    {"DownwardsOnAVerticalStripShowsThePreviousPage", Direction::Vertical, 1, {0, -1}, 0},
    {"ACrosswaysDragTurnsNoPage", Direction::Vertical, 0, {3, 0}, 0},
};

}  // namespace

TEST_P(ScrollSnapSwipeTest, TheReleaseSnapsToTheNearestPageWithTheSnapSound) {
    const SwipeCase& c = GetParam();
    Build(c.direction);
    ASSERT_TRUE(PagesAround(0, c.direction)) << "laid out one page apart";
    if (c.startPage != 0) {
        Strip().SetScrollIdx(c.startPage);
        Step(32);  // the snap and its sound are over
    }
    // The sound has to be silent beforehand, or the check after the swipe could hear the one from
    // SetScrollIdx.
    ASSERT_FALSE(Sfx().IsSoundPlaying("tap"));
    Swipe({0, 0}, c.drag);
    EXPECT_EQ(Strip().CurScrollIdx(), c.expectedPage);
    EXPECT_TRUE(Sfx().IsSoundPlaying("tap")) << "also when the page stays the same";
    EXPECT_FALSE(Strip().IsDragging());
    Settle();
    EXPECT_TRUE(PagesAround(c.expectedPage, c.direction));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Item(i).taps, 0) << "a drag is not a tap";
}

INSTANTIATE_TEST_SUITE_P(Swipes, ScrollSnapSwipeTest, ::testing::ValuesIn(kSwipes));

TEST_F(ScrollSnapTest, ThePagesFollowTheFingerAlongTheAxisOnly) {
    Build(Direction::Horizontal);
    Down({0, 0});
    // The first move starts the drag and does not shift the pages: 1.75 - 0.25 = 1.5 is what page
    // 0 has travelled, and page 1 goes from 4 to 5.5.
    Move({0.25f, 0});
    Move({1.75f, 1});
    EXPECT_TRUE(Near(PagePos(0).x, 1.5f));
    EXPECT_TRUE(Near(PagePos(1).x, 5.5f));
    EXPECT_TRUE(Near(PagePos(0).y, 0)) << "the other axis stays";
    Up({1.75f, 1});
}

TEST_F(ScrollSnapTest, ATapWithoutMovingShrinksTheItemWhilePressedAndTapsItOnce) {
    Build(Direction::Horizontal);
    const float rest = NodeAt("Food/Strip/page0/item").LocalScale().x;
    Down({0.1f, 0.1f});
    EXPECT_FLOAT_EQ(NodeAt("Food/Strip/page0/item").LocalScale().x, 0.95f);
    EXPECT_TRUE(Item(0).IsFocus());
    Up({0.1f, 0.1f});
    EXPECT_EQ(NodeAt("Food/Strip/page0/item").LocalScale().x, rest);
    EXPECT_EQ(Item(0).taps, 1);
    EXPECT_FALSE(Item(0).IsFocus());

    // A press beside the item taps nothing.
    Tap({1.5f, 1.5f});
    EXPECT_EQ(Item(0).taps, 1);
}

TEST_F(ScrollSnapTest, PressDragAndReleaseOnAnItemIsNoTap) {
    Build(Direction::Horizontal);
    Down({0, 0});
    // Moves and release stay within 0.5 of the centre, so the finger is still over the item; it is
    // the drag alone that rules out the tap.
    Move({0.3f, 0});
    Move({0.4f, 0});
    Up({0.4f, 0});
    EXPECT_EQ(Item(0).taps, 0);
    EXPECT_EQ(NodeAt("Food/Strip/page0/item").LocalScale().x, 1);
}

TEST_F(ScrollSnapTest, ASecondFingerOnTheStripLeavesTheFirstOneInCharge) {
    Build(Direction::Horizontal);
    Down({0, 0}, 0);
    Move({-0.25f, 0}, 0);
    // Finger 1 presses, moves right and lifts while finger 0 is still dragging. Finger 0 then goes
    // from -0.25 to -1.25, a drag of 1 to the left, which shows page 1.
    Down({3, 3}, 1);
    Move({3.5f, 3}, 1);
    Move({4, 3}, 1);
    Up({4, 3}, 1);
    Move({-1.25f, 0}, 0);
    Up({-1.25f, 0}, 0);
    EXPECT_EQ(Strip().CurScrollIdx(), 1);
    Settle();
    EXPECT_TRUE(PagesAround(1, Direction::Horizontal));
}

TEST_F(ScrollSnapTest, AnIndexOutsideThePagesChangesNothingAndIsSilent) {
    Build(Direction::Horizontal);
    for (int idx : {-1, 3}) {
        Strip().SetScrollIdx(idx);
        EXPECT_EQ(Strip().CurScrollIdx(), 0);
        EXPECT_FALSE(Sfx().IsSoundPlaying("tap"));
        EXPECT_FALSE(Strip().Groups()[1]->IsSnapping());
    }
    Strip().SetPrev();
    EXPECT_EQ(Strip().CurScrollIdx(), 0);
    // The second call comes before the first snap has run, so the pages must head for the latest
    // index from wherever they are.
    Strip().SetNext().SetNext();
    EXPECT_EQ(Strip().CurScrollIdx(), 2);
    Settle();
    EXPECT_TRUE(PagesAround(2, Direction::Horizontal));
}

TEST_F(ScrollSnapTest, ShowingAStripThatIsAlreadyShownDoesNothing) {
    Build(Direction::Horizontal);
    int done = 0;
    Strip().Show(true, 0.5f, [&] { ++done; });
    // Thirty frames are about a second, twice the half second asked for, so a glide or a late
    // callback would have shown.
    Step(30);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(Strip().IsMoving());
    EXPECT_EQ(NodeAt("Food/Strip").Position().XY(), (Vec2{0, 0}));
}

TEST_F(ScrollSnapTest, HidingGlidesHomeAndDeactivatesShowingGlidesToItsPlace) {
    Build(Direction::Horizontal);
    int hidden = 0;
    int shown = 0;
    Strip().Show(false, 0.25f, [&] { ++hidden; });
    EXPECT_TRUE(NodeAt("Food/Strip").ActiveSelf()) << "until it is home";
    // Twelve frames, about 0.4 seconds, outlast the 0.25 second glide; the callback and the
    // deactivation have come by then.
    Step(12);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(NodeAt("Food/Strip").ActiveSelf());

    Strip().Show(true, 0.25f, [&] { ++shown; });
    EXPECT_TRUE(NodeAt("Food/Strip").ActiveSelf()) << "at once";
    Step(12);
    EXPECT_EQ(shown, 1);
    // The goal is showPos, (0, -2), and it is met exactly, without the tolerance of Near.
    EXPECT_EQ(NodeAt("Food/Strip").Position().XY(), (Vec2{0, -2}));
    EXPECT_TRUE(NodeAt("Food/Strip").ActiveSelf());
}
