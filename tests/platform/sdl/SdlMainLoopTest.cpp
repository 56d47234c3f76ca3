/*
 * Runs RunWindowed against a window on SDL's dummy driver and checks the frames it counts, the
 * input it delivers, resizing and quitting. Tests push events into SDL's queue or change the
 * window first, then call the loop, which reads them before it steps the App.
 */
#include "platform/sdl/SdlMainLoop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/App.h"
#include "platform/render/Screen.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

using namespace Platform;

namespace {

// SDL's dummy video driver gives a real window and renderer with no display behind them.
class SdlWindowed : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        window = Sdl::SdlWindow::Open({.width = 400, .height = 300});
        ASSERT_NE(window, nullptr);
        app = std::make_unique<App>(
            AppSettings{.screenWidth = window->PixelWidth(), .screenHeight = window->PixelHeight()});
        auto r = window->CreateRenderer();
        ASSERT_NE(r, nullptr);
        renderer = r.get();
        app->SetRenderer(std::move(r));
    }
    void TearDown() override {
        // The app owns the renderer that the window created, so it has to go before the window.
        app.reset();
        window.reset();
    }

    std::unique_ptr<Sdl::SdlWindow> window;
    std::unique_ptr<App> app;
    Sdl::SdlRenderer* renderer = nullptr;
};

TEST_F(SdlWindowed, RunsTheFramesAskedForWithTheFixedStep) {
    EXPECT_EQ(window->PixelWidth(), 400);
    EXPECT_EQ(Sdl::RunWindowed(*app, *window, *renderer, {.frames = 3, .fixedDt = 0.25f}), 3);
    EXPECT_EQ(app->FrameCount(), 3);
    // Three steps of 0.25 add up to 0.75 with no rounding, as both are exact in binary.
    EXPECT_DOUBLE_EQ(app->Time(), 0.75);
}

// A replay queues its events just before each frame, after the window's own: both reach the frame.
TEST_F(SdlWindowed, TheHookBeforeEachFrameQueuesAlongsideTheWindowsInput) {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 10, press.button.y = 20;
    SDL_PushEvent(&press);
    std::vector<long> hookFrames;
    std::vector<RecordedPointer> delivered;
    // Declared after delivered, so it unsubscribes before the vector it writes to is destroyed.
    ScopedSubscription sub = app->OnPointerDelivered +=
        [&](const RecordedPointer& e) { delivered.push_back(e); };
    Sdl::RunWindowed(*app, *window, *renderer, {.frames = 3, .fixedDt = 0.01f, .beforeFrame = [&](App& a) {
                                                    hookFrames.push_back(a.FrameCount());
                                                    // FrameCount is still 0 before the first frame, so
                                                    // the press is queued once, not three times.
                                                    if (a.FrameCount() == 0)
                                                        a.QueuePointerDown(5, {100, 100});
                                                }});
    EXPECT_EQ(hookFrames, (std::vector<long>{0, 1, 2}));
    ASSERT_EQ(delivered.size(), 2u);
    // The mouse is pointer 0 and comes first, because the window's events are queued before the
    // hook runs.
    EXPECT_EQ(delivered[0].pointerId, 0);
    EXPECT_EQ(delivered[1].pointerId, 5);
    EXPECT_EQ(delivered[0].frame, 0);
    EXPECT_EQ(delivered[1].frame, 0);
}

TEST_F(SdlWindowed, AResizeReachesTheScreen) {
    SDL_SetWindowSize(window->Native(), 500, 280);
    Sdl::RunWindowed(*app, *window, *renderer, {.frames = 1, .fixedDt = 0.01f});
    EXPECT_EQ(Screen::Width(), 500);
    EXPECT_EQ(Screen::Height(), 280);
}

TEST_F(SdlWindowed, QuitEndsTheLoopAndLosingFocusPauses) {
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // With frames at -1 only the quit event ends the loop. No frame runs, yet the focus loss
    // queued ahead of the quit has been handled, as the pause shows.
    EXPECT_EQ(Sdl::RunWindowed(*app, *window, *renderer, {.frames = -1}), 0);
    EXPECT_TRUE(app->IsPaused());
}

}  // namespace
