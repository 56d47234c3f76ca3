#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Node.h"

namespace Platform {

class World;

/// A factory for a subtree: each instantiation builds a fresh copy. The build function adds the
/// components and children and sets their configuration; creation hooks run once the copy is live.
struct NodeTemplate {
    std::string name;
    std::function<void(Node&)> build;

    explicit operator bool() const { return static_cast<bool>(build) || !name.empty(); }

    /// A detached copy; no hooks have run.
    std::unique_ptr<Node> Build() const {
        auto node = std::make_unique<Node>(name);
        if (build) build(*node);
        return node;
    }
    /// A copy under parent, keeping the template's local placement.
    Node& Instantiate(Node& parent) const { return parent.AddChild(Build()); }
    Node& InstantiateRoot(World& world) const;
};

}  // namespace Platform
