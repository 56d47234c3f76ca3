#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Event.h"

namespace Platform {

class World;
class Node;

/// A loaded scene as the rest of the code sees it.
struct Scene {
    std::string name;
    int buildIndex = -1;
    int handle = 0;  // grows with every load, so two loads of one scene differ
    bool IsValid() const { return handle != 0; }
};

enum class LoadSceneMode { Single = 0, Additive = 1 };

/// Builds a scene's nodes. Roots are added through the world; creation hooks run once it returns.
using SceneBuilder = std::function<void(World& world)>;

struct SceneDefinition {
    std::string name;
    SceneBuilder build;
};

/// The registry of scenes (their order is the build index) and scene loading.
///
/// A load asked for during a frame happens at the end of that frame: every root that is not persistent
/// is destroyed, the new scene's nodes are built and their creation hooks run, OnSceneLoaded is raised,
/// and the new components' start steps run at the start of the next frame, before their first update.
class SceneManager {
  public:
    explicit SceneManager(World& world) : _world(world) {}

    void Register(SceneDefinition def);
    int SceneCount() const { return static_cast<int>(_scenes.size()); }
    /// -1 when there is no scene of that name.
    int BuildIndexOf(const std::string& name) const;
    std::optional<std::string> NameOf(int buildIndex) const;

    /// Asks for a load at the end of the frame; false when there is no such scene.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    /// Performs a load at once (start-up, tests). Must not be called from inside a frame's updates.
    bool LoadSceneNow(const std::string& name);

    bool HasPendingLoad() const { return _pending.has_value(); }
    void PerformPendingLoad();

    /// Asked before a scene is built: while it says no, the load waits and is asked for again at the
    /// end of every frame (the browser fetches the game's pictures behind the menu, so the first one
    /// can show sooner). None: every scene loads at once.
    void SetLoadGate(std::function<bool(const std::string& scene)> gate) { _gate = std::move(gate); }

    const Scene& ActiveScene() const { return _active; }
    Event<Scene, LoadSceneMode> OnSceneLoaded;

  private:
    World& _world;
    std::vector<SceneDefinition> _scenes;
    std::optional<int> _pending;
    std::function<bool(const std::string&)> _gate;
    Scene _active;
    int _nextHandle = 0;
};

}  // namespace Platform
