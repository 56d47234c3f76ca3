/*
 * Builds the systems from their templates, starts them, then passes frame updates and scene loads
 * on. Created fills the list that Update walks, so creation order is also update order. One global
 * pointer marks the live engine, and a second instance leaves Created early with no systems and no
 * scene subscription.
 */
#include "core/VEngine.h"

#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/render/Screen.h"
#include "platform/scene/Node.h"

namespace Velto {
namespace {
VEngine* g_instance = nullptr;
}

VEngine* VEngine::Instance() {
    return g_instance;
}

void VEngine::ReportMissing(bool assertIfNull) {
#ifdef VELTO_DEBUG
    if (assertIfNull) Platform::Log::Error("GetSystem: no system of the requested type");
#else
    (void)assertIfNull;
#endif
}

void VEngine::Created() {
    // The first engine wins; a later one (a scene that carries its own) removes itself.
    if (g_instance) {
        Platform::Node::Destroy(&GetNode());
        return;
    }
    g_instance = this;

    for (const auto& tpl : m_systemTemplates) {
        Platform::Node& node = tpl.Instantiate(GetNode());
        node.SetName(tpl.name);
        auto* system = node.GetComponent<ISystem>();
        if (!system) {
            Platform::Log::Error("system template " + tpl.name + " has no system component");
            continue;
        }
        system->InitSystem();
        _systems.push_back(system);
    }
    // A separate pass after all systems are initialised and listed, so one that is starting can
    // find any other through GetSystem, even one created after it.
    for (ISystem* s : _systems) s->StartSystem(*this);
    OnStarted();

    if (auto* app = Platform::App::Current())
        _sceneLoaded = app->Scenes().OnSceneLoaded +=
            [this](Platform::Scene scene, Platform::LoadSceneMode) { OnSceneLoaded(scene); };

    _screenSizeChecker = std::make_unique<VConditional<Vec2Int>>(
        VConditional<Vec2Int>::FromValues({Vec2Int(Platform::Screen::Width(), Platform::Screen::Height())}));
    _screenSizeChecker->OnChange += [this] { OnScreenSizeChanged(); };

    GetNode().SetPersistent();
}

void VEngine::Update(float dt) {
    for (ISystem* s : _systems) s->UpdateSystem(dt);
}

void VEngine::Destroyed() {
    // Only at the end of the app (or of a test): the engine is never removed while the game runs.
    if (g_instance == this) g_instance = nullptr;
}

void VEngine::OnSceneLoaded(const Platform::Scene& scene) {
    // Listeners run between the two assignments, so CurSceneName still gives the old scene during
    // the event. Loading Menu and then Game raises the second event with Menu as the previous
    // name.
    _prevSceneName = _curSceneName;
    OnChangeScene(ChangeSceneEv(scene, _prevSceneName));
    _curSceneName = scene.name;
}

}  // namespace Velto
