#pragma once

#include <string_view>
#include <vector>

namespace Platform {

class Node;
class World;

/// A piece of behaviour or data attached to a node. The node owns it.
///
/// Hooks, in the order they run:
///  - Created():     once, when the node is first live and active in the hierarchy (configuration
///                   written between AddComponent and the node going live is visible here);
///  - Activated():   each time the component becomes active and enabled;
///  - Started():     once, at the start step of the first frame it is active and enabled, before its
///                   first Update;
///  - Update(dt):    every frame while active and enabled;
///  - Deactivated(): each time it stops being active and enabled;
///  - Destroyed():   once, when its node is destroyed (only if Created() ran).
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Node& GetNode() const { return *_node; }
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and its node active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsCreated() const { return _created; }
    bool IsStarted() const { return _started; }

    template <class T>
    T* GetComponent() const;

    /// True the first time it is asked for field (a name with static storage, such as a literal),
    /// false after: a missing setting is said once per component, not every frame.
    bool FirstTimeMissing(std::string_view field) const;

  protected:
    virtual void Created() {}
    virtual void Activated() {}
    virtual void Started() {}
    virtual void Update(float dt) { (void)dt; }
    virtual void Deactivated() {}
    virtual void Destroyed() {}

  private:
    friend class Node;
    friend class World;
    Node* _node = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _active = false;  // Activated() is in effect
    bool _started = false;
    bool _startQueued = false;
    bool _wantsUpdate = true;
    mutable std::vector<std::string_view> _missingSaid;
};

}  // namespace Platform
