#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Platform {

class World;
class UIRect;
class Node;

/// A weak reference to a node: Get() is null once the node is gone.
class NodeRef {
  public:
    NodeRef() = default;
    explicit NodeRef(std::shared_ptr<Node*> token) : _token(std::move(token)) {}
    Node* Get() const { return _token ? *_token : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const NodeRef& o) const { return Get() == o.Get(); }

  private:
    std::shared_ptr<Node*> _token;
};

/// A node of the scene tree: a name, an active flag, a transform, owned children and owned components.
class Node {
  public:
    explicit Node(std::string name = "Node");
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    // --- identity and activity
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    NodeRef Ref() const { return NodeRef(_token); }

    // --- hierarchy
    Node* Parent() const { return _parent; }
    Node& Root();
    const std::vector<std::unique_ptr<Node>>& Children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    Node* Child(std::size_t i) const { return i < _children.size() ? _children[i].get() : nullptr; }
    /// Direct child by name, or a path of names separated by '/'.
    Node* Find(std::string_view path) const;
    /// First descendant (depth first, in order) with that name.
    Node* FindDeep(std::string_view name) const;
    /// Adopts a detached node as the last child. Its local placement is kept unless keepWorld.
    Node& AddChild(std::unique_ptr<Node> child, bool keepWorld = false);
    /// Creates an empty child.
    Node& CreateChild(std::string name);
    /// Moves this node under another parent (nullptr: to the world's roots). The placement kept is the
    /// world one when worldPositionStays, else the local one.
    void SetParent(Node* parent, bool worldPositionStays = true);
    /// Takes this node out of its parent (or the world's roots) and hands it to the caller.
    std::unique_ptr<Node> Detach();
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingCount()) - 1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Node& ancestor) const;  // true for itself too

    // --- transform (angles in degrees about the view axis)
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 p);
    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees) { _localRotation = degrees; }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) { _localScale = s; }
    Vec3 Position() const;
    void SetPosition(Vec3 p);
    float Rotation() const;
    void SetRotation(float degrees);
    Vec2 LossyScale() const { return LocalToWorld().Scale(); }
    Affine2D LocalMatrix() const { return Affine2D::TRS(LocalPosition(), _localRotation, _localScale); }
    Affine2D LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().Apply(world); }

    // --- components
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    /// First component that is a T (class, subclass or interface).
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// This node's T components, then its children's, depth first in order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : _children)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->_parent)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // --- lifetime
    /// Kept across scene loads. Only roots can be persistent: a child is first moved to the roots,
    /// keeping its world placement.
    void SetPersistent();
    bool IsPersistent() const { return _persistent; }
    /// Marks the node for destruction at the end of the current frame (or at once when it is not live).
    static void Destroy(Node* node);
    bool IsDestroyed() const { return _destroyPending; }
    /// The world the node lives in, or nullptr while it is detached.
    World* GetWorld() const { return _world; }
    bool IsLive() const { return _world != nullptr; }

    UIRect* Rect() const { return _rect; }

    /// Nodes that exist right now, live or detached (leak checks across scene loads).
    static long LiveCount();

  private:
    friend class World;
    friend class Component;
    friend class UIRect;

    void Attach(std::unique_ptr<Component> c);
    std::size_t SiblingCount() const;
    void SetWorldRecursive(World* world);
    /// Takes this node out of its parent's children, or out of the world's roots; null when neither
    /// holds it.
    std::unique_ptr<Node> TakeFromOwner(World* world);
    void RemoveFromStartQueue();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : _children) ch->CollectInChildren<T>(out, includeInactive);
    }

    std::string _name;
    bool _activeSelf = true;
    bool _persistent = false;
    bool _destroyPending = false;
    Node* _parent = nullptr;
    World* _world = nullptr;
    UIRect* _rect = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Vec3 _localPosition;
    float _localRotation = 0;
    Vec3 _localScale{1, 1, 1};
    std::shared_ptr<Node*> _token;
};

template <class T>
T* Component::GetComponent() const {
    return _node ? _node->GetComponent<T>() : nullptr;
}

}  // namespace Platform
