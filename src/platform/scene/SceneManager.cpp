#include "platform/scene/SceneManager.h"

#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/scene/World.h"

namespace Platform {

void SceneManager::Register(SceneDefinition def) {
    for (auto& s : _scenes)
        if (s.name == def.name) {
            s.build = std::move(def.build);
            return;
        }
    _scenes.push_back(std::move(def));
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < _scenes.size(); ++i)
        if (_scenes[i].name == name) return static_cast<int>(i);
    return -1;
}

std::optional<std::string> SceneManager::NameOf(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= SceneCount()) return std::nullopt;
    return _scenes[static_cast<std::size_t>(buildIndex)].name;
}

bool SceneManager::LoadScene(const std::string& name) {
    const int idx = BuildIndexOf(name);
    if (idx < 0) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return false;
    }
    _pending = idx;
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: no such scene");
        return false;
    }
    _pending = buildIndex;
    return true;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    if (!LoadScene(name)) return false;
    PerformPendingLoad();
    return true;
}

void SceneManager::PerformPendingLoad() {
    if (!_pending) return;
    const auto idx = static_cast<std::size_t>(*_pending);
    if (_gate && !_gate(_scenes[idx].name)) return;
    _pending.reset();
    _world.DestroyNonPersistentRoots();
    _active = Scene{_scenes[idx].name, static_cast<int>(idx), ++_nextHandle};
    {
        World::DeferHooks defer(_world);
        if (_scenes[idx].build) _scenes[idx].build(_world);
    }
    // The new scene holds what it shares with the old one; everything else the old one loaded goes
    // before anything new is decoded (pictures decode when first drawn), so a scene change never holds
    // both scenes' pictures and sounds.
    Resources::UnloadUnused();
    OnSceneLoaded(_active, LoadSceneMode::Single);
}

}  // namespace Platform
