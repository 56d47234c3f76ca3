#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/ISystem.h"
#include "core/VConditional.h"
#include "core/Vec2Int.h"
#include "platform/scene/Component.h"
#include "platform/scene/NodeTemplate.h"
#include "platform/scene/SceneManager.h"

namespace Velto {

/// What the engine tells its listeners after a scene was loaded.
class ChangeSceneEv {
  public:
    ChangeSceneEv(Platform::Scene scene, std::string prevScene)
        : _scene(std::move(scene)), _prevScene(std::move(prevScene)) {}

    const Platform::Scene& Scene() const { return _scene; }
    const std::string& PrevScene() const { return _prevScene; }
    const std::string& SceneName() const { return _scene.name; }
    bool IsInitial() const { return _prevScene.empty(); }

  private:
    Platform::Scene _scene;
    std::string _prevScene;
};

/// The one app-wide component: creates the systems from their templates, starts them in order, steps
/// them every frame and tells them about every scene load.
class VEngine : public Platform::Component {
  public:
    /// The live engine, or nullptr before the first one was created.
    static VEngine* Instance();

    /// One template per system, in the order they are created, initialised, started and updated.
    std::vector<Platform::NodeTemplate> m_systemTemplates;

    Event<const ChangeSceneEv&> OnChangeScene;
    Event<> OnStarted;
    Event<> OnScreenSizeChanged;

    /// The first system that is a T (class, subclass or interface), or nullptr.
    template <class T>
    T* GetSystem(bool assertIfNull = true) const {
        for (ISystem* s : _systems)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        ReportMissing(assertIfNull);
        return nullptr;
    }

    const std::string& PrevSceneName() const { return _prevSceneName; }
    const std::string& CurSceneName() const { return _curSceneName; }
    const std::vector<ISystem*>& Systems() const { return _systems; }
    /// Watches (screen width, screen height); nothing feeds it yet.
    VConditional<Vec2Int>& ScreenSizeChecker() { return *_screenSizeChecker; }

  protected:
    void Created() override;
    void Update(float dt) override;
    void Destroyed() override;

  private:
    void OnSceneLoaded(const Platform::Scene& scene);
    static void ReportMissing(bool assertIfNull);

    std::vector<ISystem*> _systems;
    std::string _prevSceneName;
    std::string _curSceneName;
    std::unique_ptr<VConditional<Vec2Int>> _screenSizeChecker;
    ScopedSubscription _sceneLoaded;
};

}  // namespace Velto
