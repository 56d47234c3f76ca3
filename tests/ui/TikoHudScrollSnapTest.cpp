/*
 * Exercises a strip of pages that follows a dragging finger and snaps to a page, and checks page
 * positions, reported events and item taps. Build creates the strip, its pages and their items
 * without initialising them, so a test can still change them before Init hands over the engine and
 * the camera. Frames advances the app and then the strip, Settle runs long enough for a snap to
 * arrive, and StartOn also clears the recorded events. Separate parameterised tests cover where a
 * swipe ends and how a page lays out its items.
 */
#include "ui/TikoHudScrollSnap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudRig.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/TikoHudScrollGroup.h"
#include "ui/TikoHudScrollItemBase.h"

namespace {

using HudRig::kDt;
using HudRig::Near;
using HudRig::SpriteOfUnits;
using Platform::Node;
using Platform::Vec2;
using Tiko::TikoHudScrollGroup;
using Tiko::TikoHudScrollItemBase;
using Tiko::TikoHudScrollSnap;
using Direction = TikoHudScrollSnap::Direction;

class Strip : public TikoHudScrollSnap {};

class TapItem : public TikoHudScrollItemBase {
  public:
    int taps = 0;
    void OnTap() override {
        ++taps;
        OnTapped();
    }
};

// A page that remembers how it was set up and what it was asked. With pullsOut it takes the drag
// over while the finger is more than a unit right of where the drag began, as a page that pulls an
// item out of the strip does.
class Page : public TikoHudScrollGroup {
  public:
    // Stays -1 on a page whose InitGroup was not called, which is how a test tells that a page was
    // skipped.
    int initIdx = -1;
    int asked = 0;
    bool pullsOut = false;

    void InitGroup(TikoHudScrollSnap* controller, int idx) override {
        initIdx = idx;
        TikoHudScrollGroup::InitGroup(controller, idx);
    }
    void OnBeginDrag(Vec2 worldPos) override { _dragStart = worldPos; }
    // Returning true lets the strip go on following the finger; false takes the drag over. With a
    // drag that began at x 0.25, a finger at 0.75 gives 0.5 and the strip moves on, while 1.5
    // gives 1.25 and the page takes over. The call is counted in both cases.
    bool OnDragging(Vec2 worldPos) override {
        ++asked;
        return !(pullsOut && worldPos.x - _dragStart.x > 1);
    }

  private:
    Vec2 _dragStart;
};

// A strip at the origin whose pages are 4 x 4 units, each page holding one 1 x 1 item at its centre.
// The strip's collider covers the whole view, so every press lands on it.
class ScrollSnapTest : public HudRig::HudScene {
  protected:
    // Items are stored page after page, so with one item per page items[i] belongs to pages[i].
    // Nothing is laid out here; that happens in Init.
    Strip& Build(Direction direction, int pages, int itemsPerPage = 1) {
        Node& root = app.GetWorld().CreateRoot("strip");
        root.AddComponent<Platform::BoxCollider2D>().size = {40, 20};
        strip = &root.AddComponent<Strip>();
        strip->direction = direction;
        Node& bounds = root.CreateChild("bounds");
        auto& boundsRenderer = bounds.AddComponent<Platform::SpriteRenderer>();
        // This sprite gives the strip its page size, hence the distance of 4 units between
        // neighbouring pages that the tests expect.
        boundsRenderer.sprite = SpriteOfUnits(4, 4);
        strip->boundRenderer = &boundsRenderer;
        for (int i = 0; i < pages; ++i) {
            Node& pageNode = root.CreateChild("page" + std::to_string(i));
            Page& page = pageNode.AddComponent<Page>();
            page.spacing = 0.5f;
            // The parameter pages hides the member of the same name, so this-> is needed to reach
            // the vector.
            this->pages.push_back(&page);
            for (int k = 0; k < itemsPerPage; ++k) {
                Node& itemNode = pageNode.CreateChild("item" + std::to_string(k));
                auto& renderer = itemNode.AddComponent<Platform::SpriteRenderer>();
                renderer.sprite = SpriteOfUnits(1, 1);
                TapItem& item = itemNode.AddComponent<TapItem>();
                item.boundRenderer = &renderer;
                items.push_back(&item);
            }
        }
        strip->OnSnap += [this](int idx) { snaps.push_back(idx); };
        strip->OnChangeScrollIdx += [this](int idx) { changes.push_back(idx); };
        return *strip;
    }
    // Kept apart from Build because settings such as an item's scale, a page's column limit or an
    // inactive node have to be in place before the strip is initialised.
    void Init() { strip->InitScrollSnap(Velto::VEngine::Instance(), camera); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app.Step(kDt);
            strip->UpdateScrollSnap(kDt);
        }
    }
    // 0.3 seconds of snap end on the sixth sixteenth.
    void Settle() { Frames(6); }
    // Pages by code, waits for the slide to finish and then forgets the events this caused, so a
    // test sees only those of its own gestures.
    void StartOn(int page) {
        strip->SetScrollIdx(page);
        Settle();
        snaps.clear();
        changes.clear();
    }
    Vec2 PagePos(int i) const { return pages[static_cast<std::size_t>(i)]->GetNode().LocalPosition().XY(); }
    float ItemScale(int i) const { return items[static_cast<std::size_t>(i)]->GetNode().LocalScale().x; }

    ::testing::AssertionResult PagesAround(int page, Direction direction) const {
        for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
            // Page i belongs (i - page) x 4 units along the axis. Vertical strips run downwards,
            // hence the minus sign: with page 0 current, page 2 lies at {0, -8}.
            const float along = static_cast<float>(i - page) * 4;
            const Vec2 expected = direction == Direction::Horizontal ? Vec2{along, 0} : Vec2{0, -along};
            const Vec2 p = PagePos(i);
            if (!Near(p.x, expected.x) || !Near(p.y, expected.y))
                return ::testing::AssertionFailure() << "page " << i << " at (" << p.x << ", " << p.y
                                                     << "), not (" << expected.x << ", " << expected.y << ")";
        }
        return ::testing::AssertionSuccess();
    }

    Strip* strip = nullptr;
    std::vector<Page*> pages;
    std::vector<TapItem*> items;
    std::vector<int> snaps;
    std::vector<int> changes;
};

// The drag is the finger's end point for a swipe that starts at the origin, in world units;
// expectedPage is the page current after the release.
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

}  // namespace

TEST_P(ScrollSnapSwipeTest, TheReleaseSnapsToTheNearestPageWithinTheLimits) {
    const SwipeCase& c = GetParam();
    Build(c.direction, 3);
    Init();
    StartOn(c.startPage);

    Swipe({0, 0}, c.drag);
    EXPECT_EQ(snaps, std::vector<int>{c.expectedPage}) << "a snap is reported also when the page stays";
    EXPECT_TRUE(changes.empty()) << "a page turned by the finger is reported through OnSnap only";
    EXPECT_EQ(strip->CurScrollIdx(), c.expectedPage);
    Settle();
    EXPECT_TRUE(PagesAround(c.expectedPage, c.direction));
}

// The pairs mark the limits: one unit to the left turns the page and half a unit does not, and a
// swipe past either end stays on the end page. On a vertical strip the next page lies below, so an
// upward swipe brings it in.
INSTANTIATE_TEST_SUITE_P(
    Swipes, ScrollSnapSwipeTest,
    ::testing::Values(
        SwipeCase{"LeftBeyondTheMinimumShowsTheNextPage", Direction::Horizontal, 0, {-1, 0}, 1},
        SwipeCase{"LeftWithinTheMinimumSnapsBack", Direction::Horizontal, 0, {-0.5f, 0}, 0},
        SwipeCase{"RightShowsThePreviousPage", Direction::Horizontal, 1, {1, 0}, 0},
        SwipeCase{"RightOnTheFirstPageStaysThere", Direction::Horizontal, 0, {1, 0}, 0},
        SwipeCase{"LeftOnTheLastPageStaysThere", Direction::Horizontal, 2, {-3, 0}, 2},
        SwipeCase{"AcrossTheAxisCountsForNothing", Direction::Horizontal, 0, {0, -2}, 0},
        SwipeCase{"UpwardsOnAVerticalStripShowsTheNextPage", Direction::Vertical, 0, {0, 1}, 1},
        SwipeCase{"DownwardsOnAVerticalStripShowsThePreviousPage", Direction::Vertical, 2, {0, -1}, 1}));

TEST_F(ScrollSnapTest, PagesFollowTheFingerAlongTheAxisThenSlideLinearlyKeepingTheirHeight) {
    Build(Direction::Horizontal, 3);
    Init();
    // Done after Init, which places the pages in a row and could otherwise overwrite the height.
    // The depth of 2 is checked at the end together with the height.
    pages[0]->GetNode().SetLocalPosition({0, 0.5f, 2});  // the game may lift a page off the row

    Down({0, 0});
    // The first move begins the drag and shifts nothing yet. The second is measured from it: -1.25
    // - (-0.25) = -1, which puts page 0 at -1 and page 1 at 4 - 1 = 3.
    Move({-0.25f, 0.5f});
    Move({-1.25f, 1.5f});
    EXPECT_TRUE(Near(PagePos(0).x, -1)) << "the drag is followed from where it began";
    EXPECT_TRUE(Near(PagePos(0).y, 0.5f)) << "only the part along the axis moves the pages";
    EXPECT_TRUE(Near(PagePos(1).x, 3));
    Up({-1.25f, 1.5f});

    // From -1 to -4 over 0.3 s: a sixteenth of a second covers 0.625 units.
    Frames(1);
    EXPECT_TRUE(Near(PagePos(0).x, -1.625f));
    // Together with the frame above this makes seven sixteenths of a second, past the 0.3 seconds
    // of the snap.
    Settle();
    EXPECT_TRUE(Near(PagePos(0).x, -4));
    EXPECT_TRUE(Near(PagePos(0).y, 0.5f)) << "a page keeps its place across the axis";
    EXPECT_EQ(pages[0]->GetNode().LocalPosition().z, 2);
    EXPECT_TRUE(Near(PagePos(1).x, 0));
    EXPECT_TRUE(Near(PagePos(2).x, 4));
    EXPECT_FALSE(pages[0]->IsSnapping()) << "the snap is dropped once it arrives";
}

TEST_F(ScrollSnapTest, APageThatTakesTheDragOverHoldsTheStripUntilTheFingerLiftsThenItSnapsBack) {
    Build(Direction::Horizontal, 3);
    // The middle page takes over, so there is one page before it and one after it whose calls can
    // be compared.
    pages[1]->pullsOut = true;
    Init();
    StartOn(1);

    Down({0, 0});
    Move({0.25f, 0});
    // The drag began at 0.25, so the strip has moved by 0.5, still within the one unit the page
    // allows.
    Move({0.75f, 0});
    EXPECT_TRUE(Near(PagePos(1).x, 0.5f)) << "the strip follows until the page takes over";
    const int firstAsked = pages[0]->asked;
    const int lastAsked = pages[2]->asked;
    // 1.5 - 0.25 = 1.25 exceeds one unit, so page 1 answers false. The strip asks its pages in
    // order and stops at that answer, which is why page 2 is not asked this time.
    Move({1.5f, 0});
    EXPECT_TRUE(Near(PagePos(1).x, 0.5f)) << "taken over: the strip holds still";
    EXPECT_EQ(pages[0]->asked, firstAsked + 1) << "pages before the one that took over are asked";
    EXPECT_EQ(pages[2]->asked, lastAsked) << "pages after it are not";
    // The finger is now left of the drag's start, where page 1 would answer true again. The strip
    // must remember the takeover and not depend on the latest answer.
    Move({-3, 0});
    EXPECT_TRUE(Near(PagePos(1).x, 0.5f)) << "held for the rest of the drag, though the page lets go";
    Up({-3, 0});

    EXPECT_EQ(snaps, std::vector<int>{1}) << "a drag of 3.25 to the left would have turned the page";
    Settle();
    EXPECT_TRUE(PagesAround(1, Direction::Horizontal));

    snaps.clear();
    Swipe({0, 0}, {-1, 0});
    EXPECT_EQ(snaps, std::vector<int>{2}) << "the next drag is the strip's again";
}

TEST_F(ScrollSnapTest, APressAndReleaseOnAnItemShrinksItAndTapsItOnce) {
    Build(Direction::Horizontal, 3);
    // Set before Init, because that is when the item's rest scale is taken. The value differs from
    // 1 so that restoring a fixed 1 would be noticed.
    items[0]->GetNode().SetLocalScale({1.2f, 1.2f, 1});
    Init();
    std::vector<TikoHudScrollItemBase*> focused;
    pages[0]->OnItemFocused += [&](TikoHudScrollItemBase& item) { focused.push_back(&item); };

    Down({0.25f, 0.25f});
    // The pressed scale is a fixed 0.95 and not a share of the rest scale, which would give 1.2 x
    // 0.95 = 1.14.
    EXPECT_FLOAT_EQ(ItemScale(0), 0.95f);
    EXPECT_EQ(focused, std::vector<TikoHudScrollItemBase*>{items[0]});
    Up({0.25f, 0.25f});
    EXPECT_FLOAT_EQ(ItemScale(0), 1.2f) << "back to the scale it had when it was initialised";
    EXPECT_EQ(items[0]->taps, 1);
    EXPECT_TRUE(snaps.empty()) << "a tap is not a drag";

    Down({4, 0});
    Up({4, 0});
    EXPECT_EQ(items[1]->taps, 1) << "the neighbouring page's item lies four units to the right";

    // The point is inside the strip's collider but outside the items: item 0 reaches 0.6 from the
    // origin at its scale of 1.2, and item 1 spans 3.5 to 4.5.
    Down({2, 2});
    Up({2, 2});
    EXPECT_EQ(items[0]->taps + items[1]->taps + items[2]->taps, 2) << "a press beside every item taps none";
}

TEST_F(ScrollSnapTest, APressThatDragsNeverTapsButStillRestoresTheItem) {
    Build(Direction::Horizontal, 3);
    Init();
    Down({0, 0});
    EXPECT_FLOAT_EQ(ItemScale(0), 0.95f);
    Move({-0.25f, 0});
    Move({-0.3f, 0});
    // The finger returns to where it was pressed, so the distance at the release is zero. The
    // press still counts as a drag because it moved on the way, and so it ends in a snap and not
    // in a tap.
    Move({0, 0});
    Up({0, 0});
    EXPECT_EQ(items[0]->taps, 0);
    EXPECT_FLOAT_EQ(ItemScale(0), 1);
    EXPECT_EQ(snaps, std::vector<int>{0});
}

TEST_F(ScrollSnapTest, PagingByCodeStaysWithinThePagesAndReportsBothEvents) {
    Build(Direction::Horizontal, 3);
    Init();
    strip->SetPrev();
    EXPECT_TRUE(snaps.empty() && changes.empty()) << "there is no page before the first";

    // The calls follow each other without frames between them: the current page changes at once,
    // and the slide need not finish before the next call.
    strip->SetNext();
    strip->SetNext();
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    EXPECT_EQ(snaps, (std::vector<int>{1, 2}));
    strip->SetNext();
    // Indices outside 0 to 2 are dropped, not clamped. Clamping -1 would have turned the strip
    // back to page 0 and added events.
    strip->SetScrollIdx(-1);
    strip->SetScrollIdx(3);
    EXPECT_EQ(changes, (std::vector<int>{1, 2})) << "nothing past the last page";
    Settle();
    EXPECT_TRUE(PagesAround(2, Direction::Horizontal));
}

TEST_F(ScrollSnapTest, PagesOnInactiveNodesAreNeitherCollectedInitialisedNorPaged) {
    Build(Direction::Horizontal, 4);
    pages[1]->GetNode().SetActive(false);
    // No place in the row gives this position, so finding the page still at -7 later shows that
    // neither Init nor paging touched it.
    pages[1]->GetNode().SetLocalPosition({-7, 1, 0});
    Init();

    EXPECT_EQ(strip->Groups(), (std::vector<TikoHudScrollGroup*>{pages[0], pages[2], pages[3]}));
    EXPECT_EQ(pages[0]->initIdx, 0);
    EXPECT_EQ(pages[1]->initIdx, -1);
    EXPECT_EQ(pages[2]->initIdx, 1) << "indices count only the collected pages";
    EXPECT_EQ(pages[3]->initIdx, 2);
    // Collected pages close the gap: pages[2] has index 1 and lies at 1 x 4, pages[3] has index 2
    // and lies at 2 x 4.
    EXPECT_TRUE(Near(PagePos(2).x, 4));
    EXPECT_TRUE(Near(PagePos(3).x, 8));

    // Four pages were built, so 3 would be valid if the inactive one counted.
    strip->SetScrollIdx(3);
    EXPECT_TRUE(changes.empty()) << "three pages only";
    strip->SetScrollIdx(2);
    Settle();
    EXPECT_TRUE(Near(PagePos(3).x, 0));
    EXPECT_EQ(PagePos(1).x, -7) << "the inactive page is left where it was";
}

TEST_F(ScrollSnapTest, ASecondFingerOnTheStripDoesNotDisturbTheFirst) {
    Build(Direction::Horizontal, 3);
    Init();
    // The last argument tells the fingers apart; finger 0 owns the strip from this press until its
    // own release.
    Down({0, 0}, 0);
    Move({-0.25f, 0}, 0);
    Down({3, 0}, 1);
    Move({5, 0}, 1);
    // Measured from the first finger's own start of drag: -1.25 + 0.25 = -1. The second finger's
    // move to 5 must not enter into it.
    Move({-1.25f, 0}, 0);
    EXPECT_TRUE(Near(PagePos(0).x, -1)) << "only the first finger moves the pages";
    Up({5, 0}, 1);
    EXPECT_TRUE(snaps.empty()) << "the second finger's release ends nothing";
    Up({-1.25f, 0}, 0);
    EXPECT_EQ(snaps, std::vector<int>{1});
    EXPECT_EQ(items[1]->taps, 0);
}

TEST_F(ScrollSnapTest, AFingerLiftedWhileTheStripWasHiddenDoesNotLockIt) {
    Build(Direction::Horizontal, 3);
    pages[0]->pullsOut = true;
    Init();
    Down({0, 0}, 0);
    Move({0.25f, 0}, 0);
    Move({1.5f, 0}, 0);  // taken over by the page
    // Hidden while the drag is taken over, so the release below does not reach the strip. Two
    // things could be left behind: finger 0 as the owner, and the takeover that holds the pages
    // still.
    strip->GetNode().SetActive(false);
    Up({1.5f, 0}, 0);
    strip->GetNode().SetActive(true);
    Settle();
    // Snaps recorded while the strip was hidden and shown again are not part of this check.
    snaps.clear();

    // Uses another finger on purpose: it would be ignored if finger 0 still owned the strip. The
    // leftward direction keeps page 0, which still has pullsOut set, from taking over again.
    Swipe({0, 0}, {-1, 0}, 1);
    EXPECT_EQ(snaps, std::vector<int>{1}) << "the next finger takes the strip, free of the old drag";
    Settle();
    EXPECT_TRUE(PagesAround(1, Direction::Horizontal));
}

// The expected centres are in the order the items were created. A maxColumnCount of 0 means no
// limit, and the offset shifts every item of the page.
struct LayoutCase {
    const char* name;
    int count;
    int maxColumnCount;
    Vec2 offset;
    std::vector<Vec2> expected;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollGroupLayoutTest : public ScrollSnapTest, public ::testing::WithParamInterface<LayoutCase> {};

// Items are 1 x 1 and 0.5 apart: neighbours' centres are 1.5 apart in both directions.
TEST_P(ScrollGroupLayoutTest, ItemsLieInRowsCentredOnThePageTheFirstRowOnTop) {
    const LayoutCase& c = GetParam();
    Build(Direction::Horizontal, 1, c.count);
    pages[0]->maxColumnCount = c.maxColumnCount;
    pages[0]->offset = c.offset;
    std::vector<TikoHudScrollItemBase*> initialised;
    pages[0]->OnItemInit += [&](TikoHudScrollItemBase& item) { initialised.push_back(&item); };
    Init();

    // Compares pointers in sequence, so each item has to be announced exactly once and in creation
    // order.
    EXPECT_EQ(initialised, (std::vector<TikoHudScrollItemBase*>(items.begin(), items.end())));
    ASSERT_EQ(items.size(), c.expected.size());
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Platform::Vec3 p = items[k]->GetNode().LocalPosition();
        EXPECT_TRUE(Near(p.x, c.expected[k].x)) << "item " << k;
        EXPECT_TRUE(Near(p.y, c.expected[k].y)) << "item " << k;
    }
}

// Seven items in rows of three give rows of 3, 3 and 1 at heights 1.5, 0 and -1.5, the last item
// centred at x 0. Three in one row would stand at -1.5, 0 and 1.5; the offset of 0.5 moves them to
// -1, 0.5 and 2. Two columns or rows lie half a step, 0.75, either side of the centre.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ScrollGroupLayoutTest,
    ::testing::Values(
        LayoutCase{"SevenInRowsOfThreeEndWithOneCentredItem",
                   7,
                   3,
                   {0, 0},
                   {{-1.5f, 1.5f}, {0, 1.5f}, {1.5f, 1.5f}, {-1.5f, 0}, {0, 0}, {1.5f, 0}, {0, -1.5f}}},
        LayoutCase{"NoColumnLimitPutsAllInOneRowMovedByTheOffset",
                   3,
                   0,
                   {0.5f, -1},
                   {{-1, -1}, {0.5f, -1}, {2, -1}}},
        LayoutCase{"FourInRowsOfTwoMakeACentredSquare",
                   4,
                   2,
                   {0, 0},
                   {{-0.75f, 0.75f}, {0.75f, 0.75f}, {-0.75f, -0.75f}, {0.75f, -0.75f}}}));

TEST_F(ScrollSnapTest, LayoutFallsBackToTheItemsOwnRendererButTheHitTestDoesNot) {
    Build(Direction::Horizontal, 1, 2);
    // The items keep the renderer on their own node; only the configured reference is removed.
    for (TapItem* item : items) item->boundRenderer = nullptr;
    Init();
    EXPECT_TRUE(Near(items[0]->GetNode().LocalPosition().x, -0.75f)) << "laid out by the own 1 x 1 sprite";
    EXPECT_TRUE(Near(items[1]->GetNode().LocalPosition().x, 0.75f));
    // Presses the exact centre of the first item, so a missing tap comes from the missing hit area
    // and not from a near miss.
    Down({-0.75f, 0});
    Up({-0.75f, 0});
    EXPECT_EQ(items[0]->taps, 0) << "an item without a configured hit area cannot be pressed";
}
