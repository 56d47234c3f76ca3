/*
 * Keeps the live tree and takes components through creation, activation, start, update,
 * deactivation and destruction. A node that goes live is activated at once or parked in
 * _pendingLive while a DeferHooks scope is open; activation fills _startQueue, which RunStarts
 * drains so that RunUpdates can reach the component. Destruction requests wait in _destroyQueue
 * for FlushDestroyed. Flags on each component keep overlapping walks from repeating a hook, and
 * the walks use indices because hooks can grow the vectors under them.
 */
#include "platform/scene/World.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace Platform {

World::World() = default;

World::~World() {
    DestroyAll();
}

Node& World::AddRoot(std::unique_ptr<Node> node) {
    Node& ref = *node;
    _roots.push_back(std::move(node));
    ref._parent = nullptr;
    ref.SetWorldRecursive(this);
    // Last, so that creation hooks already find the node among the roots with its world set.
    NodeWentLive(ref);
    return ref;
}

Node& World::CreateRoot(std::string name) {
    return AddRoot(std::make_unique<Node>(std::move(name)));
}

Node* World::Find(std::string_view path) const {
    const auto slash = path.find('/');
    // Without a slash this is the whole path; "A/B/C" gives "A" here and passes "B/C" on. Root
    // names may repeat, so a miss below one root moves on to the next.
    const std::string_view head = path.substr(0, slash);
    for (auto& r : _roots) {
        if (r->Name() != head) continue;
        if (slash == std::string_view::npos) return r.get();
        if (Node* n = r->Find(path.substr(slash + 1))) return n;
    }
    return nullptr;
}

Node* World::FindDeep(std::string_view name) const {
    for (auto& r : _roots) {
        if (r->Name() == name) return r.get();
        if (Node* n = r->FindDeep(name)) return n;
    }
    return nullptr;
}

World::DeferHooks::~DeferHooks() {
    if (--_w._deferDepth > 0) return;
    // Hooks may make more nodes live; those run at once because the scope has ended.
    auto pending = std::move(_w._pendingLive);
    _w._pendingLive.clear();
    // A parked node may have died or left the tree since. If a parent and its child were both
    // parked, the child is walked twice, and its flags make the second walk harmless.
    for (auto& ref : pending)
        if (Node* n = ref.Get(); n && n->IsLive()) _w.ActivateSubtree(*n);
}

void World::NodeWentLive(Node& node) {
    if (_deferDepth > 0) {
        _pendingLive.push_back(node.Ref());
        return;
    }
    ActivateSubtree(node);
}

void World::ActivateSubtree(Node& node) {
    if (!node.ActiveInHierarchy() || node._destroyPending) return;
    // Index loops: hooks may add components or children while we walk.
    for (std::size_t i = 0; i < node._components.size(); ++i) {
        ActivateComponent(*node._components[i]);
        // A hook may have switched the node off; the components not yet reached then wait for a
        // later activation.
        if (!node.ActiveInHierarchy()) return;
    }
    for (std::size_t i = 0; i < node._children.size(); ++i) {
        Node& child = *node._children[i];
        if (child._activeSelf) ActivateSubtree(child);
        if (!node.ActiveInHierarchy()) return;
    }
}

void World::ActivateComponent(Component& c) {
    if (!c._created) {
        // Set before the hook, so a walk started from inside Created() doesn't create it again.
        c._created = true;
        c.Created();
    }
    // Checked after Created(), which may itself disable the component. A disabled component is
    // thus created but not activated.
    if (c._enabled && !c._active && c._node->ActiveInHierarchy()) {
        c._active = true;
        c.Activated();
        if (!c._started && !c._startQueued) {
            c._startQueued = true;
            _startQueue.push_back(&c);
        }
    }
}

void World::DeactivateSubtree(Node& node) {
    for (std::size_t i = 0; i < node._components.size(); ++i) DeactivateComponent(*node._components[i]);
    for (std::size_t i = 0; i < node._children.size(); ++i) {
        Node& child = *node._children[i];
        if (child._activeSelf) DeactivateSubtree(child);
    }
}

void World::DeactivateComponent(Component& c) {
    if (!c._active) return;
    // Cleared first, so a nested deactivation from the hook returns at the guard above.
    c._active = false;
    c.Deactivated();
}

void World::RunStarts() {
    // Starts may create components that want their start in this same step; loop until quiet.
    for (int round = 0; round < 64 && !_startQueue.empty(); ++round) {
        // New requests go to _startQueue while _startWork is walked, and the next round takes
        // them. After 64 rounds the remainder waits for the next call.
        _startWork.swap(_startQueue);
        for (std::size_t i = 0; i < _startWork.size(); ++i) {
            Component* c = _startWork[i];
            if (!c) continue;
            // Cleared before the checks below, or a component skipped as inactive could not be
            // queued again.
            c->_startQueued = false;
            if (c->_started) continue;
            if (!c->IsActiveAndEnabled() || c->_node->_destroyPending) continue;  // re-queued on activation
            c->_started = true;
            c->Started();
        }
        _startWork.clear();
    }
}

void World::RunUpdates(float dt) {
    for (std::size_t i = 0; i < _roots.size(); ++i) UpdateNode(*_roots[i], dt);
}

void World::UpdateNode(Node& node, float dt) {
    // A node marked for destruction stops updating with its whole subtree, though it stays in the
    // tree until FlushDestroyed.
    if (!node._activeSelf || node._destroyPending) return;
    for (std::size_t i = 0; i < node._components.size(); ++i) {
        Component& c = *node._components[i];
        if (c._started && c._active && c._wantsUpdate) c.Update(dt);
        if (!node._activeSelf || node._destroyPending) return;
    }
    for (std::size_t i = 0; i < node._children.size(); ++i) UpdateNode(*node._children[i], dt);
}

void World::QueueDestroy(Node& node) {
    if (node._destroyPending) return;
    node._destroyPending = true;
    _destroyQueue.push_back(node.Ref());
}

// Parents go before children, and deactivation before Destroyed(). Clearing _created keeps a
// second pass from repeating the hook, and a component that was never created gets none.
void World::RunDestroyHooks(Node& node) {
    for (std::size_t i = 0; i < node._components.size(); ++i) {
        Component& c = *node._components[i];
        DeactivateComponent(c);
        if (c._created) {
            c._created = false;
            c.Destroyed();
        }
    }
    for (std::size_t i = 0; i < node._children.size(); ++i) RunDestroyHooks(*node._children[i]);
}

void World::FlushDestroyed() {
    for (int round = 0; round < 64 && !_destroyQueue.empty(); ++round) {
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& ref : queue) {
            Node* n = ref.Get();
            // Already gone, for instance with a parent queued ahead of it.
            if (!n) continue;
            RunDestroyHooks(*n);
            if (!ref.Get()) continue;  // a hook already took it away
            auto owned = n->Detach();
            owned.reset();
        }
    }
}

void World::ForgetComponent(Component* c) {
    if (!c->_startQueued) return;
    // Nulled rather than erased, so the index RunStarts is walking with stays valid; it skips the
    // null slots.
    std::replace(_startQueue.begin(), _startQueue.end(), c, static_cast<Component*>(nullptr));
    std::replace(_startWork.begin(), _startWork.end(), c, static_cast<Component*>(nullptr));
    c->_startQueued = false;
}

std::unique_ptr<Node> World::TakeRoot(Node& node) {
    for (auto it = _roots.begin(); it != _roots.end(); ++it)
        if (it->get() == &node) {
            // Ownership moves out before the erase, which would otherwise delete the node.
            auto owned = std::move(*it);
            _roots.erase(it);
            return owned;
        }
    return nullptr;
}

void World::DestroyNonPersistentRoots() {
    // All hooks run before any root is removed, so they can still look up nodes in the other
    // roots.
    for (std::size_t i = 0; i < _roots.size(); ++i)
        if (!_roots[i]->_persistent) RunDestroyHooks(*_roots[i]);
    // Hooks may have created roots; only the ones marked persistent survive.
    std::vector<std::unique_ptr<Node>> doomed;
    for (auto it = _roots.begin(); it != _roots.end();) {
        if (!(*it)->_persistent) {
            doomed.push_back(std::move(*it));
            it = _roots.erase(it);
        } else {
            ++it;
        }
    }
    // The nodes are deleted once _roots is settled, so their destructors don't meet a list in
    // mid-change.
    doomed.clear();
}

void World::DestroyAll() {
    // Stops a hook or destructor that calls back in from starting a second teardown.
    if (_tearingDown) return;
    _tearingDown = true;
    for (std::size_t i = 0; i < _roots.size(); ++i) RunDestroyHooks(*_roots[i]);
    while (!_roots.empty()) {
        auto owned = std::move(_roots.back());
        // Each root leaves the list before it is deleted, last one first.
        _roots.pop_back();
        owned.reset();
    }
    _startQueue.clear();
    _startWork.clear();
    _destroyQueue.clear();
    _pendingLive.clear();
    _tearingDown = false;
}

}  // namespace Platform
