/*
 * Checks which node a pointer reaches and in what order it gets its events. The fixture builds a
 * screen with a camera and a canvas, and helpers place UI images or world boxes on it. Recorder
 * components on those nodes append a word for each callback they handle, so a test sends down,
 * move and up and compares the whole log. Most tests call the event system directly and need no
 * frame. The later ones use several pointer ids to check who owns a press or a drag.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "platform/App.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "support/Recorder.h"

using Platform::App;
using Platform::Node;
using Platform::Vec2;
using TestSupport::Recorder;
using Log = std::vector<std::string>;

namespace {

/// Takes presses and clicks but no drags, like a plain button.
class TapRecorder : public Platform::Component,
                    public Platform::IPointerDownHandler,
                    public Platform::IPointerUpHandler,
                    public Platform::IPointerExitHandler,
                    public Platform::IPointerClickHandler {
  public:
    explicit TapRecorder(Log& log) : _log(log) {}
    void OnPointerDown(const Platform::PointerEvent&) override { _log.push_back("down"); }
    void OnPointerUp(const Platform::PointerEvent&) override { _log.push_back("up"); }
    void OnPointerExit(const Platform::PointerEvent&) override { _log.push_back("exit"); }
    void OnPointerClick(const Platform::PointerEvent&) override { _log.push_back("click"); }

  private:
    // Not owned, so the log must outlive the node this component sits on.
    Log& _log;
};

// A 1136 x 640 screen; the camera shows 10 world units of height centred on the origin, so one world
// unit is 64 pixels and the screen centre is (568, 320).
class EventSystemTest : public ::testing::Test {
  protected:
    EventSystemTest()
        : log(), app(Platform::AppSettings{.screenWidth = 1136, .screenHeight = 640, .dpi = 160}) {
        Node& cam = app.GetWorld().CreateRoot("camera");
        cam.AddComponent<Platform::Camera>().orthographicSize = 5;
        canvas = &app.GetWorld().CreateRoot("canvas");
        canvas->AddComponent<Platform::Canvas>();
    }

    // Position is the offset from the parent's centre in these tests, so {0, 0} on the canvas lies
    // under kCentre. Without a parent the image goes directly on the canvas.
    Node& UIImage(const std::string& name, Vec2 pos, Vec2 size, Node* parent = nullptr) {
        Node& n = (parent ? *parent : *canvas).CreateChild(name);
        auto& rect = n.AddComponent<Platform::UIRect>();
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(pos);
        n.AddComponent<Platform::Image>();
        return n;
    }

    // The renderer gets no sprite and just supplies the sorting order; the collider is what a
    // press hits. Its 2 x 2 units cover 128 x 128 pixels.
    Node& WorldBox(const std::string& name, Vec2 pos, int order) {
        Node& n = app.GetWorld().CreateRoot(name);
        n.SetPosition({pos.x, pos.y, 0});
        n.AddComponent<Platform::SpriteRenderer>().sortingOrder = order;
        n.AddComponent<Platform::BoxCollider2D>().size = {2, 2};
        return n;
    }

    void Down(Vec2 p, int id = 0) { app.Events().PointerDown(id, p); }
    void Move(Vec2 p, int id = 0) { app.Events().PointerMove(id, p); }
    void Up(Vec2 p, int id = 0) { app.Events().PointerUp(id, p); }

    Log log;  // outlives the app, whose teardown still reports
    App app;
    Node* canvas = nullptr;
};

const Vec2 kCentre{568, 320};

}  // namespace

// The release is 5 pixels away from the press, still on the button. The exit comes last because
// lifting the finger also ends its hover.
TEST_F(EventSystemTest, ATapOnAnImageGivesDownUpClickThenExit) {
    UIImage("button", {0, 0}, {200, 100}).AddComponent<TapRecorder>(log);
    Down(kCentre);
    Up(kCentre + Vec2{5, 0});
    EXPECT_EQ(log, (Log{"down", "up", "click", "exit"}));
}

TEST_F(EventSystemTest, SlidingOffAPressedButtonGivesExitAndNoClick) {
    UIImage("button", {0, 0}, {200, 100}).AddComponent<TapRecorder>(log);
    Down(kCentre);
    Move(kCentre + Vec2{300, 0});
    EXPECT_EQ(log, (Log{"down", "exit"}));
    Up(kCentre + Vec2{300, 0});
    EXPECT_EQ(log, (Log{"down", "exit", "up"})) << "the release still goes to the pressed node";
}

// The finger travels 300 pixels, far beyond any drag threshold here, yet the click survives
// because nothing under it handles drags. The first exit comes from sliding off, the second from
// the release.
TEST_F(EventSystemTest, SlidingBackOnBeforeReleasingStillClicks) {
    UIImage("button", {0, 0}, {200, 100}).AddComponent<TapRecorder>(log);
    Down(kCentre);
    Move(kCentre + Vec2{300, 0});
    Move(kCentre);
    Up(kCentre);
    EXPECT_EQ(log, (Log{"down", "exit", "up", "click", "exit"}));
}

// The move to 40 pixels crosses the threshold and gives both begindrag and the first drag; the
// move to 60 gives the second. The log is cleared after setup so that it holds just what the
// pointer causes.
TEST_F(EventSystemTest, ADragGivesBeginDragDragsThenUpBeforeEndDragAndNoClick) {
    UIImage("piece", {0, 0}, {400, 300}).AddComponent<Recorder>(log, "p");
    log.clear();
    Down(kCentre);
    Move(kCentre + Vec2{4, 0});  // under the threshold: nothing yet
    Move(kCentre + Vec2{40, 0});
    Move(kCentre + Vec2{60, 0});
    Up(kCentre + Vec2{60, 0});
    EXPECT_EQ(log, (Log{"p:down", "p:begindrag", "p:drag", "p:drag", "p:up", "p:enddrag", "p:exit"}));
}

// The move is about 8.5 pixels long, within the 10 allowed at 160 dpi.
TEST_F(EventSystemTest, MovementUnderTheThresholdStillClicks) {
    UIImage("piece", {0, 0}, {400, 300}).AddComponent<Recorder>(log, "p");
    log.clear();
    Down(kCentre);
    Move(kCentre + Vec2{6, 6});
    Up(kCentre + Vec2{6, 6});
    EXPECT_EQ(log, (Log{"p:down", "p:up", "p:click", "p:exit"}));
}

// 25 pixels would already be a drag at 160 dpi.
TEST_F(EventSystemTest, TheDragThresholdScalesWithDensity) {
    app.SetScreen(1136, 640, 480);  // three times 160 dpi: 30 px
    UIImage("piece", {0, 0}, {400, 300}).AddComponent<Recorder>(log, "p");
    log.clear();
    Down(kCentre);
    Move(kCentre + Vec2{25, 0});
    EXPECT_EQ(log, (Log{"p:down"}));
    Move(kCentre + Vec2{31, 0});
    EXPECT_EQ(log.back(), "p:drag");
}

// The label lies over the button and takes the hit, but it has no handlers, so the press climbs to
// its parent.
TEST_F(EventSystemTest, EventsGoToTheNearestParentThatHandlesThem) {
    Node& button = UIImage("button", {0, 0}, {200, 100});
    button.AddComponent<TapRecorder>(log);
    UIImage("label", {0, 0}, {50, 20}, &button);
    Down(kCentre);
    Up(kCentre);
    EXPECT_EQ(log, (Log{"down", "up", "click", "exit"}));
}

// The item takes the press and the strip, as the nearest parent handling drags, takes the drag.
// The item gets its up between the strip's begindrag and first drag, and no click follows.
TEST_F(EventSystemTest, AParentTakingTheDragReleasesTheChildThatTookThePress) {
    Node& strip = UIImage("strip", {0, 0}, {800, 200});
    strip.AddComponent<Recorder>(log, "strip");
    UIImage("item", {0, 0}, {100, 100}, &strip).AddComponent<TapRecorder>(log);
    log.clear();
    Down(kCentre);
    Move(kCentre + Vec2{50, 0});
    Up(kCentre + Vec2{50, 0});
    EXPECT_EQ(log,
              (Log{"down", "strip:begindrag", "up", "strip:drag", "strip:enddrag", "exit", "strip:exit"}));
}

TEST_F(EventSystemTest, ColliderObjectsAreHitThroughTheCamera) {
    WorldBox("box", {2, 1}, 0).AddComponent<TapRecorder>(log);
    const Vec2 onBox = kCentre + Vec2{2 * 64, 1 * 64};
    Down(onBox);
    Up(onBox);
    EXPECT_EQ(log, (Log{"down", "up", "click", "exit"}));
    log.clear();
    Down(kCentre);  // the box spans x 1..3: the centre misses it
    Up(kCentre);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, UIIsHitBeforeTheWorld) {
    // Static because the recorder keeps a reference to it and the app, a fixture member, is torn
    // down after the locals of the test body are gone.
    static Log world;
    WorldBox("box", {0, 0}, 100).AddComponent<TapRecorder>(world);
    UIImage("panel", {0, 0}, {200, 200}).AddComponent<TapRecorder>(log);
    Down(kCentre);
    Up(kCentre);
    EXPECT_EQ(log.front(), "down");
    EXPECT_TRUE(world.empty());
}

// The box with the higher order is made first, so its win over the low one cannot come from
// creation order. The third box ties with it at order 5, and there the later one wins.
TEST_F(EventSystemTest, OverlappingCollidersPreferHigherSortingOrderThenTheLaterOne) {
    static Log low, high, later;
    WorldBox("high", {0, 0}, 5).AddComponent<TapRecorder>(high);
    WorldBox("low", {0, 0}, 1).AddComponent<TapRecorder>(low);
    Down(kCentre);
    Up(kCentre);
    EXPECT_FALSE(high.empty());
    EXPECT_TRUE(low.empty());
    WorldBox("later", {0, 0}, 5).AddComponent<TapRecorder>(later);
    high.clear();
    Down(kCentre);
    Up(kCentre);
    EXPECT_TRUE(high.empty());
    EXPECT_FALSE(later.empty());
}

// Two overlapping pieces, "a" first in the tree: which one a press hits must be the one drawn on top.
struct OnTopCase {
    const char* name;
    int groupA, groupB;  // the sorting group each piece is in: 0 none, 1 or 2
    // Inside a sorting group these rank a piece just against the others in that group; outside one
    // they compete with the groups' own orders.
    int orderA, orderB;  // the pieces' own sorting orders
    const char* onTop;
};

TEST_F(EventSystemTest, APressHitsThePieceDrawnOnTop) {
    const OnTopCase cases[] = {
        {"one group, inner orders 5 and 1", 1, 1, 5, 1, "a"},
        {"one group, inner orders 1 and 5", 1, 1, 1, 5, "b"},
        {"one group, equal inner orders: the later", 1, 1, 3, 3, "b"},
        {"no group, orders 7 and 2", 0, 0, 7, 2, "a"},
        {"no group, equal orders: the later", 0, 0, 4, 4, "b"},
        {"a group at 10 above a piece at 9 whatever the inner order", 1, 0, -50, 9, "a"},
        {"a piece at 11 above a group at 10 whatever the inner order", 1, 0, 50, 11, "b"},
        {"two groups at 10: the later group, whatever the inner orders", 1, 2, 90, 0, "b"},
    };
    // The draw list is checked as well as the press, so unlike the boxes from WorldBox these
    // pieces need a sprite.
    auto sprite = std::make_shared<Platform::Sprite>(Platform::Sprite{.width = 128, .height = 128});
    for (const OnTopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::World& world = app.GetWorld();
        Node& stage = world.CreateRoot("stage");
        // Indexed by the group number in a case; entry 0 is the stage itself, which has no
        // SortingGroup.
        Node* groups[3] = {&stage, &stage.CreateChild("group1"), &stage.CreateChild("group2")};
        for (int g : {1, 2}) groups[g]->AddComponent<Platform::SortingGroup>().sortingOrder = 10;
        Log a, b;
        // Piece a is created before b, so a tie must go to b. The name log here hides the
        // fixture's log and points at the piece's own.
        for (auto [name, group, order, log] :
             {std::tuple{"a", c.groupA, c.orderA, &a}, {"b", c.groupB, c.orderB, &b}}) {
            Node& n = groups[group]->CreateChild(name);
            auto& sr = n.AddComponent<Platform::SpriteRenderer>();
            sr.sprite = sprite;
            sr.sortingOrder = order;
            n.AddComponent<Platform::BoxCollider2D>().size = {2, 2};
            n.AddComponent<TapRecorder>(*log);
        }
        Down(kCentre);
        Up(kCentre);
        // An empty log for a is read as a win for b, so the check below is needed to rule out that
        // both or neither were hit.
        EXPECT_EQ(std::string(a.empty() ? "b" : "a"), c.onTop);
        EXPECT_NE(a.empty(), b.empty()) << "exactly one piece takes the press";
        // The renderer's list draws the same one last.
        Platform::DrawList list;
        list.Build(world);
        ASSERT_EQ(list.Items().size(), 2u);
        EXPECT_EQ(list.Items().back().sprite->GetNode().Name(), c.onTop);
        // Destroy leaves the node to be removed later, so the flush does it now. Otherwise these
        // pieces would still be there for the next case, and their recorders would refer to logs
        // that end with this iteration.
        Node::Destroy(&stage);
        world.FlushDestroyed();
    }
}

// The second finger goes through a whole tap while the first is still down, which works only if
// press state is kept per pointer id.
TEST_F(EventSystemTest, PointersAreKeptApart) {
    static Log left, right;
    UIImage("left", {-300, 0}, {200, 200}).AddComponent<TapRecorder>(left);
    UIImage("right", {300, 0}, {200, 200}).AddComponent<TapRecorder>(right);
    const Vec2 l = kCentre + Vec2{-300, 0}, r = kCentre + Vec2{300, 0};
    Down(l, 1);
    Down(r, 2);
    Move(r + Vec2{3, 0}, 2);
    Up(r, 2);
    EXPECT_EQ(right, (Log{"down", "up", "click", "exit"}));
    EXPECT_EQ(left, (Log{"down"})) << "a second finger does not disturb the first";
    Up(l, 1);
    EXPECT_EQ(left, (Log{"down", "up", "click", "exit"}));
}

// Both images cover the centre and share one log, so a hit on either would show.
TEST_F(EventSystemTest, InactiveOrNonTargetGraphicsAreNotHit) {
    Node& hidden = UIImage("hidden", {0, 0}, {200, 200});
    hidden.AddComponent<TapRecorder>(log);
    hidden.SetActive(false);
    Node& deco = UIImage("deco", {0, 0}, {200, 200});
    deco.AddComponent<TapRecorder>(log);
    deco.GetComponent<Platform::Image>()->raycastTarget = false;
    Down(kCentre);
    Up(kCentre);
    EXPECT_TRUE(log.empty());
}

// Unlike the Down and Up helpers, queued input waits for Step, and one step delivers both halves
// of the tap.
TEST_F(EventSystemTest, QueuedInputIsDeliveredAtTheStartOfTheFrame) {
    UIImage("button", {0, 0}, {200, 100}).AddComponent<TapRecorder>(log);
    app.QueuePointerDown(0, kCentre);
    app.QueuePointerUp(0, kCentre);
    EXPECT_TRUE(log.empty());
    app.Step(1.0f / 60);
    EXPECT_EQ(log, (Log{"down", "up", "click", "exit"}));
}

// The step removes the node while the finger is still down. The release then has nobody to go to,
// and b must not be used any more.
TEST_F(EventSystemTest, ADestroyedPressTargetIsForgotten) {
    Node& b = UIImage("button", {0, 0}, {200, 100});
    b.AddComponent<TapRecorder>(log);
    Down(kCentre);
    Node::Destroy(&b);
    app.Step(1.0f / 60);
    Up(kCentre);
    EXPECT_EQ(log, (Log{"down"}));
}

namespace {

/// Writes "<event> <finger>" for every pointer event, drags included.
class FingerRecorder : public Platform::Component,
                       public Platform::IPointerDownHandler,
                       public Platform::IPointerUpHandler,
                       public Platform::IPointerClickHandler,
                       public Platform::IBeginDragHandler,
                       public Platform::IDragHandler,
                       public Platform::IEndDragHandler {
  public:
    // There is no exit handler, so these logs end with the release or the end of the drag.
    explicit FingerRecorder(Log& log) : _log(log) {}
    void OnPointerDown(const Platform::PointerEvent& e) override { Add("down", e); }
    void OnPointerUp(const Platform::PointerEvent& e) override { Add("up", e); }
    void OnPointerClick(const Platform::PointerEvent& e) override { Add("click", e); }
    void OnBeginDrag(const Platform::PointerEvent& e) override { Add("begindrag", e); }
    void OnDrag(const Platform::PointerEvent& e) override { Add("drag", e); }
    void OnEndDrag(const Platform::PointerEvent& e) override { Add("enddrag", e); }

  private:
    // Gives lines such as "drag 2", so the order of events from different fingers can be checked
    // in one log.
    void Add(const char* what, const Platform::PointerEvent& e) {
        _log.push_back(std::string(what) + " " + std::to_string(e.pointerId));
    }
    Log& _log;
};

/// A surface that follows every finger on it at once.
class EveryFingerRecorder : public FingerRecorder, public Platform::IMultiFingerDragHandler {
  public:
    using FingerRecorder::FingerRecorder;
};

}  // namespace

// Finger 1 owns the drag from its first move of 40 pixels. Finger 2 travels 80 pixels and more but
// logs just its down and up, while finger 1 goes on dragging in between.
TEST_F(EventSystemTest, ASecondFingerOnAPieceTheFirstIsDraggingGetsNoDragAndNoClick) {
    UIImage("piece", {0, 0}, {400, 300}).AddComponent<FingerRecorder>(log);
    Down(kCentre, 1);
    Move(kCentre + Vec2{40, 0}, 1);
    Down(kCentre + Vec2{-40, 0}, 2);
    Move(kCentre + Vec2{-120, 0}, 2);
    Move(kCentre + Vec2{-150, 20}, 2);
    Move(kCentre + Vec2{60, 0}, 1);
    Up(kCentre + Vec2{-150, 20}, 2);
    EXPECT_EQ(log, (Log{"down 1", "begindrag 1", "drag 1", "down 2", "drag 1", "up 2"}));
    Up(kCentre + Vec2{60, 0}, 1);
    EXPECT_EQ(log.back(), "enddrag 1");

    // Let go, the piece is free for the next finger.
    log.clear();
    Down(kCentre, 2);
    Move(kCentre + Vec2{40, 0}, 2);
    Up(kCentre + Vec2{40, 0}, 2);
    EXPECT_EQ(log, (Log{"down 2", "begindrag 2", "drag 2", "up 2", "enddrag 2"}));
}

// Ownership goes by who drags first, not who presses first. Finger 2 moves 60 pixels before finger
// 1 has moved at all, so it gets the drag; finger 1 then moves 90 pixels and logs nothing but its
// release, without a click.
TEST_F(EventSystemTest, OfTwoFingersRestingOnAPieceTheFirstToDragItOwnsIt) {
    UIImage("piece", {0, 0}, {400, 300}).AddComponent<FingerRecorder>(log);
    Down(kCentre, 1);
    Down(kCentre + Vec2{20, 0}, 2);
    Move(kCentre + Vec2{80, 0}, 2);
    Move(kCentre + Vec2{-60, 0}, 1);
    Move(kCentre + Vec2{-90, 0}, 1);
    Move(kCentre + Vec2{100, 0}, 2);
    Up(kCentre + Vec2{-90, 0}, 1);
    Up(kCentre + Vec2{100, 0}, 2);
    EXPECT_EQ(log, (Log{"down 1", "down 2", "begindrag 2", "drag 2", "drag 2", "up 1", "up 2", "enddrag 2"}));
}

// Drag ownership is kept per piece, so finger 1 drags the left one whatever happens on the
// surface. The surface implements IMultiFingerDragHandler, so fingers 2 and 3 each get their own
// begindrag there, and each drag ends when its own finger lifts.
TEST_F(EventSystemTest, FingersKeepToTheirOwnPiecesAndASurfaceForEveryFingerTakesThemAll) {
    static Log left, surface;
    UIImage("left", {-300, 0}, {200, 200}).AddComponent<FingerRecorder>(left);
    UIImage("surface", {300, 0}, {400, 400}).AddComponent<EveryFingerRecorder>(surface);
    const Vec2 l = kCentre + Vec2{-300, 0}, r = kCentre + Vec2{300, 0};
    Down(l, 1);
    Down(r, 2);
    Down(r + Vec2{0, 50}, 3);
    Move(l + Vec2{0, 40}, 1);
    Move(r + Vec2{40, 0}, 2);
    Move(r + Vec2{40, 100}, 3);
    EXPECT_EQ(left, (Log{"down 1", "begindrag 1", "drag 1"})) << "another piece's fingers change nothing";
    EXPECT_EQ(surface, (Log{"down 2", "down 3", "begindrag 2", "drag 2", "begindrag 3", "drag 3"}));
    Up(r + Vec2{40, 0}, 2);
    Up(r + Vec2{40, 100}, 3);
    Up(l + Vec2{0, 40}, 1);
    EXPECT_EQ(surface.back(), "enddrag 3");
    EXPECT_EQ(left.back(), "enddrag 1");
}
