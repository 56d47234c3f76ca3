#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Node.h"

namespace Platform {

/// The live tree: owns the root nodes and runs the component lifecycle.
class World {
  public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    /// Adopts a detached node as the last root. Its components' creation hooks run now (or when the
    /// current DeferHooks scope ends).
    Node& AddRoot(std::unique_ptr<Node> node);
    Node& CreateRoot(std::string name);
    const std::vector<std::unique_ptr<Node>>& Roots() const { return _roots; }
    /// First root with that name, then a '/' path below it.
    Node* Find(std::string_view path) const;
    /// First node anywhere (roots first, depth first) with that name.
    Node* FindDeep(std::string_view name) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (auto& r : _roots)
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : _roots) {
            auto part = r->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }

    // --- frame phases, called in this order by the app's frame function
    void RunStarts();
    void RunUpdates(float dt);
    void FlushDestroyed();

    /// Destroys every root that is not persistent, at once (scene unload).
    void DestroyNonPersistentRoots();
    /// Destroys everything, at once (app end).
    void DestroyAll();

    /// While one of these lives, nodes that go live wait with their creation hooks; they run, in tree
    /// order, when the outermost scope ends. Scene builders use it so that components see their
    /// configuration and their siblings from their first hook.
    class DeferHooks {
      public:
        explicit DeferHooks(World& w) : _w(w) { ++_w._deferDepth; }
        DeferHooks(const DeferHooks&) = delete;
        DeferHooks& operator=(const DeferHooks&) = delete;
        ~DeferHooks();

      private:
        World& _w;
    };

    /// Number of live nodes marked for destruction and not yet destroyed.
    std::size_t PendingDestroyCount() const { return _destroyQueue.size(); }

  private:
    friend class Node;
    friend class Component;

    void NodeWentLive(Node& node);
    void ActivateSubtree(Node& node);
    void DeactivateSubtree(Node& node);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void QueueDestroy(Node& node);
    void RunDestroyHooks(Node& node);
    void ForgetComponent(Component* c);
    void UpdateNode(Node& node, float dt);
    std::unique_ptr<Node> TakeRoot(Node& node);

    std::vector<std::unique_ptr<Node>> _roots;
    std::vector<Component*> _startQueue;
    std::vector<Component*> _startWork;
    std::vector<NodeRef> _destroyQueue;
    std::vector<NodeRef> _pendingLive;
    int _deferDepth = 0;
    bool _tearingDown = false;
};

}  // namespace Platform
