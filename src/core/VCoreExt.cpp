/*
 * Changes scenes through a task queue, with an optional action placed ahead of the load. The
 * previous-scene and restart variants only find a name and hand over to LoadScene.
 */
#include "core/VCoreExt.h"

#include "core/VEngine.h"
#include "platform/App.h"

namespace Velto::VCoreExt {

void LoadScene(Tasks::VTaskQueue& taskLoader, const std::string& sceneName, std::function<void()> act) {
    std::vector<Tasks::VTaskQueue::Task> batch;
    if (act) batch.emplace_back(std::move(act), 0.0f, 0.0f);
    batch.emplace_back(
        [sceneName] {
            // The app is looked up when the task runs; without one, nothing is loaded.
            if (auto* app = Platform::App::Current()) app->Scenes().LoadScene(sceneName);
        },
        0.0f, 0.0f);
    taskLoader.Load(std::move(batch));
}

void LoadPrevScene(Tasks::VTaskQueue& taskLoader, const VEngine& engine, std::function<void()> act) {
    LoadScene(taskLoader, engine.PrevSceneName(), std::move(act));
}

void RestartScene(Tasks::VTaskQueue& taskLoader, std::function<void()> act) {
    std::string current;
    if (auto* app = Platform::App::Current()) current = app->Scenes().ActiveScene().name;
    LoadScene(taskLoader, current, std::move(act));
}

}  // namespace Velto::VCoreExt
