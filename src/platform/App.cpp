/*
 * Runs the game one frame at a time. Step passes queued pointer events to the event system,
 * updates the world, performs a pending scene load, draws, and then delivers web completions and
 * posted work. While the screen is taller than wide, it drops the input and skips the updates.
 * Screen turns, pauses and Step all go through HoldSound, which works out the hold afresh from
 * both conditions, so ending one cannot release sound the other still holds.
 */
#include "platform/App.h"

#include "platform/audio/Audio.h"
#include "platform/io/Resources.h"
#include "platform/io/Storage.h"
#include "platform/net/CurlWeb.h"

namespace Platform {
namespace {
App* g_current = nullptr;
}

App::App(AppSettings settings) : _settings(std::move(settings)), _renderer(std::make_unique<NullRenderer>()) {
    // Apps nest through these plain pointers, so they must be destroyed newest first.
    _previous = g_current;
    g_current = this;
    Screen::Set(_settings.screenWidth, _settings.screenHeight, _settings.dpi);
    Screen::SetPlatform(_settings.platform);
    _events.dragThreshold = _settings.dragThreshold;
    if (!_settings.dataDir.empty()) SetPersistentDataPath(_settings.dataDir);
    if (!_settings.assetDir.empty()) Resources::SetRoot(_settings.assetDir);
}

App::~App() {
    // Comes before g_current is handed back, so components being torn down can still reach this
    // app.
    _world.DestroyAll();
    // Requests dropped with the world have stopped; the rest end here, unannounced.
    _web.reset();
    if (g_current == this) g_current = _previous;
}

IWeb& App::Web() {
    if (!_web) _web = std::make_unique<CurlWeb>();
    return *_web;
}

void App::SetWeb(std::unique_ptr<IWeb> web) {
    _web = std::move(web);
}

App* App::Current() {
    return g_current;
}

void App::SetScreen(int width, int height, float dpi) {
    const bool wasUpright = IsUpright();
    _settings.screenWidth = width;
    _settings.screenHeight = height;
    _settings.dpi = dpi;
    Screen::Set(width, height, dpi);
    // Going from 1136x640 to 1280x720 stops here; 640x1136 goes on. A square screen counts as
    // landscape.
    if (IsUpright() == wasUpright) return;
    HoldSound();
    // A finger resting on the screen while it turns would hold on to what it pressed.
    if (IsUpright()) _events.CancelAll();
    OnUpright(IsUpright());
}

void App::SetPaused(bool paused) {
    if (_paused == paused) return;
    _paused = paused;
    HoldSound();
    if (paused) _events.CancelAll();
    OnPause(paused);
}

void App::HoldSound() {
    Audio::Device().Hold(IsUpright() || _paused);
}

void App::Boot() {
    if (auto first = _scenes.NameOf(0)) _scenes.LoadSceneNow(*first);
}

bool App::Boot(const std::string& scene) {
    return _scenes.LoadSceneNow(scene);
}

void App::Step(float dt) {
    // Taken before the increment, so the first frame reports 0, as recordings expect.
    const long framesRun = _frame;
    if (OnStepStarted) OnStepStarted(framesRun, dt);
    _dt = dt;
    ++_frame;
    // A device installed since the last turn or pause learns of it here.
    HoldSound();
    if (IsUpright()) {
        // The game waits for the screen to turn: touches meanwhile are meant for no part of it.
        _input.clear();
        _renderer->Render(_world);
        DeliverPosted();
        return;
    }
    // Unlike the frame count, game time stands still while the screen is upright.
    _time += dt;
    Audio::Device().Advance(dt);

    // Events queued by a handler land in the other vector and wait for the next frame, leaving
    // this loop's vector unchanged.
    _inputWork.swap(_input);
    for (auto& e : _inputWork) {
        if (OnPointerDelivered) OnPointerDelivered({framesRun, e.id, e.kind, e.pos});
        switch (e.kind) {
            case PointerAction::Down:
                _events.PointerDown(e.id, e.pos);
                break;
            case PointerAction::Move:
                _events.PointerMove(e.id, e.pos);
                break;
            case PointerAction::Up:
                _events.PointerUp(e.id, e.pos);
                break;
        }
    }
    _inputWork.clear();

    OnPreUpdate(dt);
    _world.RunStarts();
    _world.RunUpdates(dt);
    _world.FlushDestroyed();
    const int scene = _scenes.ActiveScene().handle;
    _scenes.PerformPendingLoad();
    if (_scenes.ActiveScene().handle != scene) _renderer->SceneChanged();
    _renderer->Render(_world);
    DeliverPosted();
}

void App::DeliverPosted() {
    if (_web) _web->DeliverCompletions();
    // Work posted by one of these functions runs after the next frame, not in this loop.
    _postedWork.swap(_posted);
    for (auto& fn : _postedWork) fn();
    _postedWork.clear();
}

}  // namespace Platform
