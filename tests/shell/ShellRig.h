/*
 * Builds an app around a single scene with an engine and the systems a test names, using scratch
 * folders for assets and data. Construction only registers the scene, so a test can write asset
 * files before calling Boot.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "core/VEngine.h"
#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/scene/NodeTemplate.h"
#include "support/ScratchFolder.h"

namespace ShellRig {

/// An app over a scratch asset folder whose one scene holds an engine with the given systems.
class EngineScene {
  public:
    explicit EngineScene(std::vector<Platform::NodeTemplate> systems) {
        Platform::Log::SetEcho(false);
        app = std::make_unique<Platform::App>(
            Platform::AppSettings{.dataDir = data.Path(), .assetDir = assets.Path()});
        // The templates are captured by value because the builder runs after the constructor's
        // parameter is gone.
        app->Scenes().Register({"Scene", [systems](Platform::World& w) {
                                    w.CreateRoot("Engine").AddComponent<Velto::VEngine>().m_systemTemplates =
                                        systems;
                                }});
    }
    ~EngineScene() {
        // The app goes first, so its scene no longer exists when the resources are unloaded.
        app.reset();
        Platform::Resources::UnloadAll();
        Platform::Log::SetEcho(true);
    }

    void Boot() {
        app->Boot();
        app->Step(1.0f / 60);
    }
    template <class T>
    T& System() const {
        // Needs Boot first, since the engine is created with the scene.
        return *Velto::VEngine::Instance()->GetSystem<T>();
    }

    TestSupport::ScratchFolder assets;
    TestSupport::ScratchFolder data;
    std::unique_ptr<Platform::App> app;
};

}  // namespace ShellRig
