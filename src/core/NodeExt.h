#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeTemplate.h"

namespace Velto {

struct NodeExt {
    /// A fresh copy of template under parent, keeping the template's local placement, renamed unless
    /// name is empty; its T component, or nullptr when the copy has none. The name is set before the
    /// copy goes live, so its components see the final name from their first hook.
    template <class T>
    static T* Clone(const Platform::NodeTemplate& tmpl, Platform::Node& parent, std::string_view name = {}) {
        auto copy = tmpl.Build();
        if (!name.empty()) copy->SetName(std::string(name));
        Platform::Node& node = parent.AddChild(std::move(copy));
        return node.GetComponent<T>();
    }

    /// Every T of the node and its descendants, in the platform's order, handed to each on the way.
    template <class T, class F = std::nullptr_t>
    static std::vector<T*> GetComponentsInChildrenWithCallback(const Platform::Node& node,
                                                               bool includeInactive, F&& each = nullptr) {
        std::vector<T*> all = node.GetComponentsInChildren<T>(includeInactive);
        if constexpr (!std::is_null_pointer_v<std::decay_t<F>>) {
            if (IsSet(each))
                for (T* t : all) std::invoke(each, *t);
        }
        return all;
    }

    template <class F>
    static void ExecOnActive(const Platform::Node& node, F&& callback) {
        if (node.ActiveInHierarchy()) std::invoke(callback);
    }

    static bool Same(const Platform::Node* a, const Platform::Node* b) { return a && b && a == b; }

  private:
    template <class F>
    static bool IsSet(const F& f) {
        if constexpr (requires { static_cast<bool>(f); })
            return static_cast<bool>(f);
        else
            return true;
    }
};

struct ComponentExt {
    /// Components are copied by copying their node, and nodes are copied from templates.
    template <class T>
    static T* Clone(const Platform::NodeTemplate& tmpl, Platform::Node& parent, std::string_view name = {}) {
        return NodeExt::Clone<T>(tmpl, parent, name);
    }

    /// Both present and on the same node.
    static bool Same(const Platform::Component* a, const Platform::Component* b) {
        return a && b && &a->GetNode() == &b->GetNode();
    }

    template <class C>
    static C* SetVisible(C* c, bool flag) {
        if (c) c->GetNode().SetActive(flag);
        return c;
    }
    template <class C>
    static C& SetVisible(C& c, bool flag) {
        c.GetNode().SetActive(flag);
        return c;
    }

    static Platform::Vec3 WorldPos(const Platform::Component& c) { return c.GetNode().Position(); }
    static Platform::Vec3 LocalPos(const Platform::Component& c) { return c.GetNode().LocalPosition(); }

    /// The element whose node is nearest to pos in x and y (z ignored); the earlier one on ties;
    /// nullptr for an empty list. Null entries are passed over.
    template <class C>
    static C* GetNearestDistance(const std::vector<C*>& list, Platform::Vec3 pos) {
        C* best = nullptr;
        float bestDistance = 0;
        for (C* c : list) {
            if (!c) continue;
            const float d = Platform::Vec2::Distance(c->GetNode().Position().XY(), pos.XY());
            if (!best || d < bestDistance) {
                best = c;
                bestDistance = d;
            }
        }
        return best;
    }
};

/// Placement of a node. Angles are degrees about the view axis; positions are world ones unless the
/// name says Local.
struct TransformExt {
    using Node = Platform::Node;

    static void SetPos(Node& n, float x, float y) {
        const Platform::Vec3 p = n.Position();
        n.SetPosition({x, y, p.z});
    }
    static void SetPos(Node& n, Platform::Vec2 p) { SetPos(n, p.x, p.y); }
    static void SetPos(Node& n, const Node& other) { n.SetPosition(other.Position()); }
    static void SetLocalPos(Node& n, float x, float y) {
        const Platform::Vec3 p = n.LocalPosition();
        n.SetLocalPosition({x, y, p.z});
    }
    static void AddPos(Node& n, float dx, float dy) {
        const Platform::Vec3 p = n.Position();
        n.SetPosition({p.x + dx, p.y + dy, p.z});
    }
    static void SetX(Node& n, float x) {
        const Platform::Vec3 p = n.Position();
        n.SetPosition({x, p.y, p.z});
    }
    static void SetY(Node& n, float y) {
        const Platform::Vec3 p = n.Position();
        n.SetPosition({p.x, y, p.z});
    }
    static void AddX(Node& n, float dx) {
        const Platform::Vec3 p = n.Position();
        n.SetPosition({p.x + dx, p.y, p.z});
    }
    static void SetScale(Node& n, float s) { SetScale(n, s, s); }
    static void SetScale(Node& n, float x, float y) { n.SetLocalScale({x, y, n.LocalScale().z}); }
    static void AddScale(Node& n, float delta) {
        const Platform::Vec3 s = n.LocalScale();
        n.SetLocalScale({s.x + delta, s.y + delta, s.z});
    }
    /// The local angle read back in (-180, 180], so 270 reads -90.
    static float Rotation(const Node& n) { return NormalizeAngle(n.LocalRotation()); }
    static void SetRotation(Node& n, float r) { n.SetLocalRotation(r); }
    static void AddRotation(Node& n, float delta) { SetRotation(n, Rotation(n) + delta); }

    static float NormalizeAngle(float degrees);
};

}  // namespace Velto
