#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/Event.h"
#include "platform/input/EventSystem.h"
#include "platform/input/InputRecording.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

namespace Platform {

class IWeb;

struct AppSettings {
    int screenWidth = 1136;
    int screenHeight = 640;
    float dpi = 0;  // unknown
    PlatformId platform = PlatformId::Desktop;
    std::filesystem::path dataDir;   // persistent data; empty: leave as set elsewhere
    std::filesystem::path assetDir;  // baked assets; empty: leave as set elsewhere
    float dragThreshold = 10;        // pixels at 160 dpi
    int targetFrameRate = 60;
};

/// The running app: its world, scenes, event system and renderer, and the frame function. One app is
/// current at a time; components reach it through App::Current().
class App {
  public:
    explicit App(AppSettings settings = {});
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    ~App();

    static App* Current();

    World& GetWorld() { return _world; }
    SceneManager& Scenes() { return _scenes; }
    EventSystem& Events() { return _events; }
    const AppSettings& Settings() const { return _settings; }
    void SetRenderer(std::unique_ptr<IRenderer> r) {
        _renderer = r ? std::move(r) : std::make_unique<NullRenderer>();
    }
    IRenderer& Renderer() { return *_renderer; }

    /// Input from the backend, delivered at the start of the next frame.
    void QueuePointerDown(int id, Vec2 pos) { _input.push_back({PointerAction::Down, id, pos}); }
    void QueuePointerMove(int id, Vec2 pos) { _input.push_back({PointerAction::Move, id, pos}); }
    void QueuePointerUp(int id, Vec2 pos) { _input.push_back({PointerAction::Up, id, pos}); }
    /// Raised for every queued pointer event as it reaches the event system, with the number of
    /// frames run before this one (what a recording of the run keeps).
    Event<const RecordedPointer&> OnPointerDelivered;
    /// Raised as each frame starts, before its input is delivered, with the number of frames run before
    /// it and its time step (what a recording keeps, so a run on the real clock replays the same).
    Event<long, float> OnStepStarted;

    /// One frame: input, start steps, updates in tree order, destruction, a pending scene load, render.
    void Step(float dt);
    /// Loads the first registered scene at once.
    void Boot();
    /// Loads the named scene at once instead; false when there is no such scene.
    bool Boot(const std::string& scene);

    float DeltaTime() const { return _dt; }
    long FrameCount() const { return _frame; }
    double Time() const { return _time; }

    void SetScreen(int width, int height, float dpi);
    /// The game is made for landscape. While the screen stands taller than wide it waits: no touch
    /// reaches it and its frames stand still (only drawing goes on, so whatever asks the player to
    /// turn the screen shows); turned back to landscape, it carries on where it was.
    bool IsUpright() const { return _settings.screenHeight > _settings.screenWidth; }
    /// Raised when the screen turns upright (true) or back to landscape (false).
    Event<bool> OnUpright;
    /// The app goes to the background (true) or comes back (false). Systems holding unsaved state
    /// listen to this.
    Event<bool> OnPause;
    void SetPaused(bool paused);
    bool IsPaused() const { return _paused; }

    /// Runs once between frames, after the render, on the main thread (web completions, etc.).
    void PostToMainThread(std::function<void()> fn) { _posted.push_back(std::move(fn)); }
    /// Called every frame before the start steps (routines, downloads).
    Event<float> OnPreUpdate;

    /// The web service; made on first use, so an app that never goes online starts no thread. Its
    /// completions are delivered between frames, before the posted work. Destroying the app stops it
    /// (after the world is gone): no web callback ever runs once the app has ended.
    IWeb& Web();
    /// Replaces the web service (tests use tighter limits); nullptr: the default one on next use.
    void SetWeb(std::unique_ptr<IWeb> web);

  private:
    void DeliverPosted();
    /// Sound plays only while the game does.
    void HoldSound();

    struct InputEvent {
        PointerAction kind;
        int id;
        Vec2 pos;
    };

    AppSettings _settings;
    World _world;
    SceneManager _scenes{_world};
    EventSystem _events{_world};
    std::unique_ptr<IRenderer> _renderer;
    std::vector<InputEvent> _input;
    std::vector<InputEvent> _inputWork;
    std::vector<std::function<void()>> _posted;
    std::vector<std::function<void()>> _postedWork;
    std::unique_ptr<IWeb> _web;
    float _dt = 0;
    long _frame = 0;
    double _time = 0;
    bool _paused = false;
    App* _previous = nullptr;
};

}  // namespace Platform
