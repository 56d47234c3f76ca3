/*
 * Checks a world object that can be dragged with a finger, from the press that focuses it to the
 * release that lets it go. The fixture logs every callback as a word and keeps the reported
 * positions separately, so tests can compare the order of events and the path. Tests speak in
 * world units, which are converted to screen pixels and sent through the app's real event system
 * with its drag threshold. The object belongs to the first finger that presses it until that
 * finger lifts or the object is hidden.
 */
#include "input/VDraggable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/App.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using Platform::Node;
using Platform::PointerEvent;
using Platform::Vec2;
using Velto::TwoDee::VDraggable;
using Log = std::vector<std::string>;

// A 1136 x 640 screen at 160 dpi, so a press becomes a drag after 10 px. The camera looks at world
// (0, 0) with 10 units of height: 64 px per unit. The piece is a 4 x 4 collider at the origin.
class VDraggableTest : public ::testing::Test {
  protected:
    VDraggableTest() {
        Node& cam = app.GetWorld().CreateRoot("camera");
        cam.SetPosition({0, 0, -10});
        auto& camera = cam.AddComponent<Platform::Camera>();
        camera.orthographicSize = 5;
        Node& piece = app.GetWorld().CreateRoot("piece");
        piece.AddComponent<Platform::BoxCollider2D>().size = {4, 4};
        // InitDraggable returns the component itself; it is given the camera for turning finger
        // positions into world positions.
        draggable = &piece.AddComponent<VDraggable>().InitDraggable(&camera);

        // Only changes are expected here, not the initial value: the test with a disabled piece
        // relies on an empty log.
        draggable->IsFocus.Subscribe([this](bool f) { log.push_back(f ? "focus" : "blur"); });
        draggable->OnDragStart += [this](const PointerEvent&) { log.push_back("dragstart"); };
        draggable->OnDragging += [this](Vec2 p) {
            log.push_back("dragging");
            positions.push_back(p);
        };
        draggable->OnDragEnd += [this](const PointerEvent&) { log.push_back("dragend"); };
        draggable->OnUnfocus +=
            [this](bool dragged) { log.push_back(dragged ? "unfocus:drag" : "unfocus:press"); };
    }

    // Matches the camera: 640 px / 10 units = 64 px per unit, with (0, 0) at the screen centre.
    // World (1, 1) becomes (632, 384).
    static Vec2 ScreenOf(Vec2 world) { return {568 + world.x * 64, 320 + world.y * 64}; }
    void Down(Vec2 world, int finger = 0) { app.Events().PointerDown(finger, ScreenOf(world)); }
    // Runs a frame after the event, unlike Down and Up.
    void Move(Vec2 world, int finger = 0) {
        app.Events().PointerMove(finger, ScreenOf(world));
        app.Step(1.0f / 60);
    }
    void Up(Vec2 world, int finger = 0) { app.Events().PointerUp(finger, ScreenOf(world)); }

    void ExpectPositions(const std::vector<Vec2>& expected) {
        // Guards the indexing below. A failure leaves only this helper, and the calling test goes
        // on.
        ASSERT_EQ(positions.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(positions[i].x, expected[i].x, 1e-4f) << "report " << i;
            EXPECT_NEAR(positions[i].y, expected[i].y, 1e-4f) << "report " << i;
        }
    }

    // Both lists are declared before the app, so they are destroyed after it and the callbacks of
    // the piece have somewhere to write until the end.
    Log log;
    std::vector<Vec2> positions;
    Platform::App app{Platform::AppSettings{.screenWidth = 1136, .screenHeight = 640, .dpi = 160}};
    VDraggable* draggable = nullptr;
};

TEST_F(VDraggableTest, ADragFocusesReportsEveryPositionThenEndsAndUnfocusesAsDragged) {
    Down({0, 0});
    // Half a unit is 32 px, above the 10 px threshold, so this single move starts the drag.
    Move({0.5f, 0});
    Move({1, 1});
    Up({1, 1});
    // The move that starts the drag reports at the start and again as the drag's first movement.
    EXPECT_EQ(log, (Log{"focus", "dragstart", "dragging", "dragging", "dragging", "dragend", "blur",
                        "unfocus:drag"}));
    ExpectPositions({{0.5f, 0}, {0.5f, 0}, {1, 1}});
    EXPECT_FALSE(draggable->IsFocus.Value());
}

TEST_F(VDraggableTest, WithAnOffsetEveryReportIsHalfAUnitAboveTheFinger) {
    draggable->offset = {0, 0.5f};
    Down({0, 0});
    Move({0.5f, 0});
    Move({-1, 1.25f});
    Move({3, -2});  // off the piece: the drag stays with it
    Up({3, -2});
    // The offset is added in world units: the finger at (-1, 1.25) gives (-1, 1.75).
    ExpectPositions({{0.5f, 0.5f}, {0.5f, 0.5f}, {-1, 1.75f}, {3, -1.5f}});
}

TEST_F(VDraggableTest, APressWithoutMovementUnfocusesAsAPressAndRaisesNoDragEvents) {
    Down({0, 0});
    EXPECT_TRUE(draggable->IsFocus.Value());
    // 0.1 units are 6.4 px, less than the 10 px needed.
    Move({0.1f, 0});  // under the drag threshold
    Up({0.1f, 0});
    EXPECT_EQ(log, (Log{"focus", "blur", "unfocus:press"}));
    EXPECT_TRUE(positions.empty());
}

TEST_F(VDraggableTest, DisablingMidDragStopsReportsButTheEndStillUnfocusesWithoutDragEnd) {
    Down({0, 0});
    Move({0.5f, 0});
    draggable->Disabled = true;
    Move({1, 1});
    Move({2, 1});
    Up({2, 1});
    // Disabling silences the movement and the drag end, but the release still clears the focus. It
    // reports "drag" because the drag had begun before the piece was disabled.
    EXPECT_EQ(log, (Log{"focus", "dragstart", "dragging", "dragging", "blur", "unfocus:drag"}));
    ExpectPositions({{0.5f, 0}, {0.5f, 0}});
    EXPECT_FALSE(draggable->IsFocus.Value());
}

TEST_F(VDraggableTest, ADisabledDraggableTakesNoFocus) {
    draggable->Disabled = true;
    Down({0, 0});
    Move({1, 0});
    Up({1, 0});
    EXPECT_TRUE(log.empty());
}

TEST_F(VDraggableTest, ANewDragAfterTheLastOneEndedStartsAfresh) {
    Down({0, 0});
    Move({1, 0});
    Up({1, 0});
    log.clear();
    // No movement follows this press, so it ends as a press unless the flag from the first drag
    // was left standing.
    Down({0, 0});
    Up({0, 0});
    EXPECT_EQ(log, (Log{"focus", "blur", "unfocus:press"})) << "the drag flag of the first drag is gone";
}

TEST_F(VDraggableTest, ASecondFingerOnThePieceNeitherMovesItNorEndsTheFirstFingersDrag) {
    Down({0, 0});
    Move({0.5f, 0});
    // Finger 1 lands inside the 4 x 4 collider, so the piece does receive its events and has to
    // tell the fingers apart by id.
    Down({1, 1}, 1);
    Move({1.5f, 1.5f}, 1);  // the second finger drags across the piece
    Move({1, 0});
    Up({1.5f, 1.5f}, 1);
    EXPECT_TRUE(draggable->IsFocus.Value()) << "the second finger's release let go of the piece";
    Move({2, 0});
    Up({2, 0});
    EXPECT_EQ(log, (Log{"focus", "dragstart", "dragging", "dragging", "dragging", "dragging", "dragend",
                        "blur", "unfocus:drag"}));
    // The positions of finger 1 are absent, and finger 0 still reports (2, 0) after the other one
    // has lifted.
    ExpectPositions({{0.5f, 0}, {0.5f, 0}, {1, 0}, {2, 0}});
}

TEST_F(VDraggableTest, APieceHiddenUnderTheFingerIsFreeForAnyFingerWhenItComesBack) {
    Down({0, 0});
    Move({0.5f, 0});
    // Hiding has to release the focus and the finger by itself, since the release event will not
    // arrive.
    draggable->GetNode().SetActive(false);
    Up({0.5f, 0});  // the hidden piece never hears this
    draggable->GetNode().SetActive(true);
    EXPECT_FALSE(draggable->IsFocus.Value());
    // Drops the reports of the first drag, so what remains comes from finger 1.
    positions.clear();
    // A different finger is used on purpose: if the piece still belonged to finger 0, this press
    // would be ignored and no position reported.
    Down({0, 0}, 1);
    Move({1, 0}, 1);
    Up({1, 0}, 1);
    ExpectPositions({{1, 0}, {1, 0}});
}

}  // namespace
