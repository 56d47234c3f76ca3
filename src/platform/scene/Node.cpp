/*
 * Implements the scene tree, where nodes own their children and components through unique pointers
 * and reach their parent and world through plain ones. Activity and world placement are not
 * cached: they are worked out by walking up the parents, so a change to an ancestor needs no
 * invalidation below it. SetActive and SetParent compare activity before and after the change, and
 * only a difference is passed to the world. With no world set, the tree can be built and
 * rearranged without activating anything.
 */
#include "platform/scene/Node.h"

#include <algorithm>
#include <atomic>

#include "platform/base/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/UIRect.h"

namespace Platform {

namespace {
// Relaxed: a count, not a synchronisation point; worker threads never make nodes.
std::atomic<long> liveNodes{0};
}  // namespace

long Node::LiveCount() {
    return liveNodes.load(std::memory_order_relaxed);
}

// The token is a shared slot holding this node's address. NodeRefs copy the pointer to the slot,
// so clearing it once in the destructor turns them all null.
Node::Node(std::string name) : _name(std::move(name)), _token(std::make_shared<Node*>(this)) {
    liveNodes.fetch_add(1, std::memory_order_relaxed);
}

Node::~Node() {
    liveNodes.fetch_sub(1, std::memory_order_relaxed);
    *_token = nullptr;
    // Children first, so that a child's components never outlive the parent's.
    _children.clear();
    if (_world)
        for (auto& c : _components) _world->ForgetComponent(c.get());
    _components.clear();
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_activeSelf) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Sampled before the flag changes. Under an inactive parent both samples are false, so only
    // the flag is stored and the world hears nothing.
    const bool was = ActiveInHierarchy();
    _activeSelf = active;
    if (!_world) return;
    const bool is = ActiveInHierarchy();
    if (!was && is)
        _world->NodeWentLive(*this);
    else if (was && !is)
        _world->DeactivateSubtree(*this);
}

Node& Node::Root() {
    Node* n = this;
    while (n->_parent) n = n->_parent;
    return *n;
}

// A name match that fails further down does not end the search: with two children called A, "A/B"
// tries the second when the first has no B.
Node* Node::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& c : _children) {
        if (c->_name != head) continue;
        if (slash == std::string_view::npos) return c.get();
        if (Node* n = c->Find(path.substr(slash + 1))) return n;
    }
    return nullptr;
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child wins over a direct second child.
Node* Node::FindDeep(std::string_view name) const {
    for (auto& c : _children) {
        if (c->_name == name) return c.get();
        if (Node* n = c->FindDeep(name)) return n;
    }
    return nullptr;
}

void Node::SetWorldRecursive(World* world) {
    _world = world;
    for (auto& c : _children) c->SetWorldRecursive(world);
}

Node& Node::AddChild(std::unique_ptr<Node> child, bool keepWorld) {
    Node& ref = *child;
    Vec3 worldPos;
    float worldRot = 0;
    // Read while the node has no parent yet; after the link below, the same calls would include
    // this node's transform.
    if (keepWorld) {
        worldPos = ref.Position();
        worldRot = ref.Rotation();
    }
    ref._parent = this;
    _children.push_back(std::move(child));
    if (keepWorld) {
        ref.SetPosition(worldPos);
        ref.SetRotation(worldRot);
    }
    if (_world) {
        // The whole subtree learns its world before going live, and its placement is already final
        // by then.
        ref.SetWorldRecursive(_world);
        _world->NodeWentLive(ref);
    }
    return ref;
}

Node& Node::CreateChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

// Only ownership moves. The parent and world pointers stay as they were, and both callers still
// read them before replacing them.
std::unique_ptr<Node> Node::TakeFromOwner(World* world) {
    if (_parent) {
        auto& siblings = _parent->_children;
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (it->get() == this) {
                std::unique_ptr<Node> owned = std::move(*it);
                siblings.erase(it);
                return owned;
            }
        return nullptr;
    }
    return world ? world->TakeRoot(*this) : nullptr;
}

std::unique_ptr<Node> Node::Detach() {
    std::unique_ptr<Node> owned = TakeFromOwner(_world);
    if (!owned) return nullptr;
    // The old parent link must still be in place here: activity and the world placement read next
    // both depend on it.
    if (_world && ActiveInHierarchy()) _world->DeactivateSubtree(*this);
    // Placement relative to the old parent is lost; keep the world one so re-adding is predictable.
    const Vec3 p = Position();
    const float r = Rotation();
    _parent = nullptr;
    _localPosition = p;
    _localRotation = r;
    SetWorldRecursive(nullptr);
    return owned;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // IsChildOf counts the node itself, so this also refuses making a node its own parent, which
    // would turn the upward walks into endless loops.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("SetParent: a node cannot be moved under its own descendant");
        return;
    }
    const Vec3 worldPos = Position();
    const float worldRot = Rotation();
    const Vec3 localPos = LocalPosition();
    const float localRot = _localRotation;
    World* world = _world;
    const bool wasActive = ActiveInHierarchy();

    std::unique_ptr<Node> owned = TakeFromOwner(world);
    if (!owned) {
        Log::Error("SetParent: a detached root is owned by its creator; use AddChild");
        return;
    }
    _parent = parent;
    World* newWorld = parent ? parent->_world : world;
    if (parent)
        parent->_children.push_back(std::move(owned));
    else if (world)
        world->_roots.push_back(std::move(owned));
    // Local scale is untouched in both cases, so a node moved from the roots under a parent scaled
    // by 2 appears twice as large.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    } else {
        SetLocalPosition(localPos);
        _localRotation = localRot;
    }
    if (newWorld != world) SetWorldRecursive(newWorld);
    if (!newWorld) return;
    const bool isActive = ActiveInHierarchy();
    if (!wasActive && isActive)
        newWorld->NodeWentLive(*this);
    else if (wasActive && !isActive)
        newWorld->DeactivateSubtree(*this);
}

std::size_t Node::SiblingCount() const {
    if (_parent) return _parent->_children.size();
    return _world ? _world->_roots.size() : 1;
}

int Node::SiblingIndex() const {
    const auto& list = _parent ? _parent->_children : (_world ? _world->_roots : _children);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    auto* list = _parent ? &_parent->_children : (_world ? &_world->_roots : nullptr);
    if (!list || list->empty()) return;
    const int from = SiblingIndex();
    // The target is the final index, counted after removal: moving A to 2 in A, B, C erases it to
    // leave B, C, then inserts at the end.
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    auto owned = std::move((*list)[static_cast<std::size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(owned));
}

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* n = this; n; n = n->_parent)
        if (n == &ancestor) return true;
    return false;
}

// Once a UIRect is attached it is the source of the local position, and the plain field is no
// longer read.
Vec3 Node::LocalPosition() const {
    if (_rect) return _rect->ComputeLocalPosition();
    return _localPosition;
}

void Node::SetLocalPosition(Vec3 p) {
    if (_rect)
        _rect->SetFromLocalPosition(p);
    else
        _localPosition = p;
}

Affine2D Node::LocalToWorld() const {
    Affine2D m = LocalMatrix();
    // Nearest parent first, each ancestor multiplied on the left. With a parent at x 10 scaled by
    // 2, local x 3 lands at 16.
    for (const Node* n = _parent; n; n = n->_parent) m = n->LocalMatrix() * m;
    return m;
}

Vec3 Node::Position() const {
    if (!_parent) return LocalPosition();
    return _parent->LocalToWorld().Apply(LocalPosition());
}

void Node::SetPosition(Vec3 p) {
    if (!_parent) {
        SetLocalPosition(p);
        return;
    }
    SetLocalPosition(_parent->WorldToLocal().Apply(p));
}

// A plain sum of angles, not wrapped: 270 under 180 gives 450.
float Node::Rotation() const {
    float r = _localRotation;
    for (const Node* n = _parent; n; n = n->_parent) r += n->_localRotation;
    return r;
}

void Node::SetRotation(float degrees) {
    float parentRot = 0;
    for (const Node* n = _parent; n; n = n->_parent) parentRot += n->_localRotation;
    // For a world angle of 90 under parents adding up to 30, the local angle becomes 60.
    _localRotation = degrees - parentRot;
}

void Node::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref._node = this;
    _components.push_back(std::move(c));
    // Only the first UIRect takes over placement; it is handed the position the node had until
    // now.
    if (auto* r = dynamic_cast<UIRect*>(&ref); r && !_rect) {
        _rect = r;
        r->AdoptLocalPosition(_localPosition);
    }
    if (_world && ActiveInHierarchy() && !_destroyPending) {
        // While the world is deferring, the node is queued by weak reference, which reads null if
        // the node is gone before its turn.
        if (_world->_deferDepth > 0)
            _world->_pendingLive.push_back(Ref());
        else
            _world->ActivateComponent(ref);
    }
}

void Node::SetPersistent() {
    if (_parent) SetParent(nullptr, true);
    _persistent = true;
}

void Node::Destroy(Node* node) {
    if (!node) return;
    if (node->_world) {
        node->_world->QueueDestroy(*node);
        return;
    }
    // Not live: no hooks have run; a node owned by a parent can go at once.
    if (node->_parent) {
        // Detach unlinks the node from its parent before it is freed. A detached root is left
        // alone, as its creator holds it.
        auto owned = node->Detach();
        owned.reset();
    }
}

bool Component::FirstTimeMissing(std::string_view field) const {
    for (std::string_view said : _missingSaid)
        if (said == field) return false;
    _missingSaid.push_back(field);
    return true;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Without a world only the flag is stored.
    if (!_node || !_node->_world) return;
    if (enabled && _node->ActiveInHierarchy())
        _node->_world->ActivateComponent(*this);
    else if (!enabled)
        _node->_world->DeactivateComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _node && _node->ActiveInHierarchy();
}

}  // namespace Platform
