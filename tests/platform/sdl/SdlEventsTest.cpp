/*
 * Builds SDL events by hand, passes them to QueuePointerEvent or HandleAppEvent, and checks what
 * the App makes of them. For pointers, a fixture puts one collider in front of a camera; Feed
 * queues an event and steps the App, and a PointerLog on the collider's node writes its callbacks
 * into the fixture's log, which is compared with the expected strings. The app-event tests need no
 * scene: they pass one AppEventState from event to event and look at the pause, hidden and quit
 * flags.
 */
#include "platform/sdl/SdlEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/App.h"
#include "platform/input/PointerEvent.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

using namespace Platform;
using Platform::Sdl::PointerSpace;

namespace {

/// Writes "<event>:<pointer id>" for the pointer events it takes.
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    explicit PointerLog(std::vector<std::string>& log) : _log(log) {}
    void OnPointerDown(const PointerEvent& e) override {
        Add("down", e);
        lastDown = e.position;
    }
    void OnPointerUp(const PointerEvent& e) override { Add("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Add("click", e); }
    void OnBeginDrag(const PointerEvent& e) override { Add("begindrag", e); }
    void OnDrag(const PointerEvent& e) override { Add("drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Add("enddrag", e); }
    Vec2 lastDown{-1, -1};

  private:
    void Add(const char* what, const PointerEvent& e) {
        _log.push_back(std::string(what) + ":" + std::to_string(e.pointerId));
    }
    std::vector<std::string>& _log;
};

// Coordinates are window points from the top left. A which of 0 stands for an ordinary mouse,
// while SDL_TOUCH_MOUSEID marks events SDL derives from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 buttons, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    // A mask of the buttons held, such as SDL_BUTTON_LMASK, not a button number; 0 means none is
    // down.
    e.motion.state = buttons;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// x and y are fractions of the window from 0 to 1, y down. The default touch is an ordinary
// device; SDL_MOUSE_TOUCHID marks touches made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event AppEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// A 320 x 240 screen, 128 pixels per world unit. The target's collider covers screen x 192..255 and
// y 152..215 from the bottom left: in SDL's window coordinates, from the top, y 24..87. Its centre is
// window (224, 56), or (0.7, 0.2333) of the window.
class SdlInput : public ::testing::Test {
  protected:
    static constexpr int kW = 320, kH = 240;
    static constexpr float kFx = 0.7f, kFy = 56.0f / 240.0f;

    void SetUp() override {
        Node& cam = app.GetWorld().CreateRoot("camera");
        cam.SetLocalPosition({0, 0, -10});
        // Half the view's height in world units: 240 / 256 = 0.9375, or 120 pixels at 128 per
        // unit. The target at 0.5 with size 0.5 reaches from 0.25 to 0.75, so from 32 to 96 pixels
        // right of the centre at 160.
        cam.AddComponent<Camera>().orthographicSize = kH / (2.0f * 128.0f);
        Node& target = app.GetWorld().CreateRoot("target");
        target.SetLocalPosition({0.5f, 0.5f, 0});
        target.AddComponent<BoxCollider2D>().size = {0.5f, 0.5f};
        probe = &target.AddComponent<PointerLog>(log);
        app.Step(0.01f);
    }

    // Clears the log first, so entries from an earlier case or from CancelAll do not count, and
    // returns a copy. Presses still held carry over to the next call unless the caller cancels
    // them.
    std::vector<std::string> Feed(const std::vector<SDL_Event>& events,
                                  PointerSpace space = {kW, kH, kW, kH}) {
        log.clear();
        // One frame per event, as they would arrive across frames.
        for (const SDL_Event& e : events) {
            Sdl::QueuePointerEvent(e, app, space);
            app.Step(0.01f);
        }
        return log;
    }

    App app{AppSettings{.screenWidth = kW, .screenHeight = kH}};
    std::vector<std::string> log;
    PointerLog* probe = nullptr;
};

// The drags leave the collider: the mouse goes from x 224 to 264, past its edge at 255. The node
// that took the press still gets drag, up and enddrag, in that order, but no click. Events SDL
// derives from the other device give nothing, so one gesture is not counted twice.
TEST_F(SdlInput, MouseAndFingersBecomeThePointersThatTouchedTheNode) {
    const std::string f7 = std::to_string(Sdl::FingerPointerId(7));
    const std::string f9 = std::to_string(Sdl::FingerPointerId(9));
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        std::vector<std::string> expected;
        // Window size in points, then in pixels. The last case has 160 x 120 points for 320 x 240
        // pixels, so a click at (112, 28) doubles to (224, 56); finger fractions need no such
        // change.
        PointerSpace space{kW, kH, kW, kH};
    } cases[] = {
        {"a mouse click",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 224, 56), MouseButton(SDL_MOUSEBUTTONUP, 224, 56)},
         {"down:0", "up:0", "click:0"}},
        {"a mouse drag",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 224, 56), MouseMotion(264, 56, SDL_BUTTON_LMASK),
          MouseButton(SDL_MOUSEBUTTONUP, 264, 56)},
         {"down:0", "begindrag:0", "drag:0", "up:0", "enddrag:0"}},
        {"the mouse moving with no button held", {MouseMotion(224, 56, 0), MouseMotion(264, 56, 0)}, {}},
        {"the right button",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 224, 56, SDL_BUTTON_RIGHT),
          MouseButton(SDL_MOUSEBUTTONUP, 224, 56, SDL_BUTTON_RIGHT)},
         {}},
        {"mouse events made up from a touch",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 224, 56, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          MouseMotion(264, 56, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID),
          MouseButton(SDL_MOUSEBUTTONUP, 224, 56, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         {}},
        {"a finger tap",
         {Finger(SDL_FINGERDOWN, 7, kFx, kFy), Finger(SDL_FINGERUP, 7, kFx, kFy)},
         {"down:" + f7, "up:" + f7, "click:" + f7}},
        {"a finger drag",
         {Finger(SDL_FINGERDOWN, 7, kFx, kFy), Finger(SDL_FINGERMOTION, 7, kFx + 0.2f, kFy),
          Finger(SDL_FINGERUP, 7, kFx + 0.2f, kFy)},
         {"down:" + f7, "begindrag:" + f7, "drag:" + f7, "up:" + f7, "enddrag:" + f7}},
        {"a finger with the mouse events SDL makes from it",
         {Finger(SDL_FINGERDOWN, 7, kFx, kFy),
          MouseButton(SDL_MOUSEBUTTONDOWN, 224, 56, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          MouseButton(SDL_MOUSEBUTTONUP, 224, 56, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          Finger(SDL_FINGERUP, 7, kFx, kFy)},
         {"down:" + f7, "up:" + f7, "click:" + f7}},
        {"touches SDL makes up from the mouse",
         {Finger(SDL_FINGERDOWN, 0, kFx, kFy, SDL_MOUSE_TOUCHID),
          Finger(SDL_FINGERUP, 0, kFx, kFy, SDL_MOUSE_TOUCHID)},
         {}},
        {"a second finger resting elsewhere",
         {Finger(SDL_FINGERDOWN, 7, kFx, kFy), Finger(SDL_FINGERDOWN, 9, 0.1f, 0.9f),
          Finger(SDL_FINGERUP, 7, kFx, kFy), Finger(SDL_FINGERUP, 9, 0.1f, 0.9f)},
         {"down:" + f7, "up:" + f7, "click:" + f7}},
        {"a second finger on the node too",
         {Finger(SDL_FINGERDOWN, 7, kFx, kFy), Finger(SDL_FINGERDOWN, 9, kFx, kFy)},
         {"down:" + f7, "down:" + f9}},
        // SDL measures from the top; the app from the bottom. The mirror image of the target misses.
        {"a finger at the mirrored height", {Finger(SDL_FINGERDOWN, 7, kFx, 1 - kFy)}, {}},
        {"the mouse at the mirrored height", {MouseButton(SDL_MOUSEBUTTONDOWN, 224, 240 - 56)}, {}},
        {"a window with two pixels per point",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 112, 28), MouseButton(SDL_MOUSEBUTTONUP, 112, 28),
          Finger(SDL_FINGERDOWN, 7, kFx, kFy), Finger(SDL_FINGERUP, 7, kFx, kFy)},
         {"down:0", "up:0", "click:0", "down:" + f7, "up:" + f7, "click:" + f7},
         {kW / 2, kH / 2, kW, kH}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Feed(c.events, c.space), c.expected);
        // Some cases end with a pointer still down, such as two fingers on the node. Without this,
        // those presses would run into the next case, which uses the same pointer ids.
        app.Events().CancelAll();
    }
}

TEST_F(SdlInput, PositionsArePixelsFromTheBottomLeft) {
    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 224, 56)});
    // A mouse position names a whole pixel, so its centre is reported: 224 + 0.5 across, and 240 -
    // 56 - 0.5 = 183.5 up.
    EXPECT_FLOAT_EQ(probe->lastDown.x, 224.5f);
    EXPECT_FLOAT_EQ(probe->lastDown.y, 183.5f);
    app.Events().CancelAll();
    // A finger's fraction gets no half pixel: 0.75 * 320 = 240 and (1 - 0.25) * 240 = 180. The
    // point must lie on the target, or lastDown would keep the mouse's values.
    Feed({Finger(SDL_FINGERDOWN, 3, 0.75f, 0.25f)});
    EXPECT_FLOAT_EQ(probe->lastDown.x, 240);
    EXPECT_FLOAT_EQ(probe->lastDown.y, 180);
}

TEST(SdlAppEvents, PauseFollowsFocusVisibilityAndTheBackground) {
    App app;
    std::vector<bool> raised;
    app.OnPause += [&](bool paused) { raised.push_back(paused); };
    // Carries focus and visibility from one step to the next, so the order of the table matters: a
    // row's expected flags depend on the events before it.
    Sdl::AppEventState state;
    struct Step {
        SDL_Event event;
        bool paused;
        bool hidden;
    } steps[] = {
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true, false},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false, false},
        {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true, true},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), true, true},  // still minimised
        {WindowEvent(SDL_WINDOWEVENT_RESTORED), false, false},
        {AppEvent(SDL_APP_WILLENTERBACKGROUND), true, true},
        {AppEvent(SDL_APP_DIDENTERBACKGROUND), true, true},
        {AppEvent(SDL_APP_DIDENTERFOREGROUND), false, false},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(::testing::Message() << "step " << i);
        EXPECT_TRUE(Sdl::HandleAppEvent(steps[i].event, app, state));
        EXPECT_EQ(app.IsPaused(), steps[i].paused);
        EXPECT_EQ(state.Hidden(), steps[i].hidden);
    }
    // Eight steps raise six calls, since OnPause fires only when the pause state changes:
    // regaining focus while minimised and the second background event add nothing.
    EXPECT_EQ(raised, (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_FALSE(state.quit);
    // Pointer input is not an app event, so the call returns false and the caller can tell that it
    // was not taken.
    EXPECT_FALSE(Sdl::HandleAppEvent(MouseMotion(1, 1, 0), app, state));
    EXPECT_TRUE(Sdl::HandleAppEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE), app, state));
    EXPECT_TRUE(state.quit);
}

TEST(SdlAppEvents, PausingEndsThePressesInProgress) {
    App app;
    Sdl::AppEventState state;
    Sdl::QueuePointerEvent(Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f), app, {});
    app.Step(0.01f);
    ASSERT_TRUE(app.Events().IsPointerDown(Sdl::FingerPointerId(4)));
    Sdl::HandleAppEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), app, state);
    // No Step runs between the focus loss and this check, so the press has to end inside
    // HandleAppEvent itself.
    EXPECT_FALSE(app.Events().IsPointerDown(Sdl::FingerPointerId(4)));
}

}  // namespace
