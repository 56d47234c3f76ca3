/*
 * Gathers the controllers found on the configured nodes at scene start, initialises them and then
 * forwards each frame's dt to them in the same order. Empty entries and nodes without a controller
 * are logged and skipped. A missing engine is only logged too, so controllers may then get nullptr
 * from Engine().
 */
#include "core/SceneStarter.h"

#include <algorithm>

#include "core/VEngine.h"
#include "platform/base/Log.h"

namespace Velto {

void SceneStarter::Started() {
    _engine = VEngine::Instance();
    if (!_engine) Platform::Log::Error("SceneStarter: the scene started before an engine exists");
    for (std::size_t i = 0; i < m_sceneControllerObjs.size(); ++i) {
        Platform::Node* node = m_sceneControllerObjs[i].Get();
        if (!node) {
            Platform::Log::Error("scene controller objects entry " + std::to_string(i) + " is empty");
            continue;
        }
        auto* controller = node->GetComponent<ISceneController>();
        if (!controller) {
            Platform::Log::Error("scene controller objects " + node->Name() + " is not a scene controller");
            continue;
        }
        // Entries that lead to the same controller count once; otherwise it would be initialised
        // twice and updated twice per frame.
        if (std::find(_controllers.begin(), _controllers.end(), controller) == _controllers.end())
            _controllers.push_back(controller);
    }
    for (ISceneController* c : _controllers) c->InitSceneController(*this);
    OnStartSceneController(*this);
}

void SceneStarter::Update(float dt) {
    for (ISceneController* c : _controllers) c->UpdateSceneController(dt);
}

}  // namespace Velto
